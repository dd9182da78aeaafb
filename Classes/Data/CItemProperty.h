#pragma once
// Reference-counted holder carrying one record of every kind; the container it
// came from decides which one is meaningful. Containers of holders retain them
// (RefPtr), so a holder lives as long as any container or caller keeps it.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/Records.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class CItemProperty : public engine::Ref {
public:
    // A holder with every record empty, in deferred-release state: it dies at
    // the end of the frame unless someone retained it.
    static CItemProperty* create();
    ~CItemProperty() override;

#define VL_HOLDER_ACCESSORS(rec, Suffix)                \
    virtual rec get##Suffix() const { return m_##rec; } \
    virtual void set##Suffix(const rec& value) { m_##rec = value; }
    VL_HOLDER_MEMBERS(VL_HOLDER_ACCESSORS)
#undef VL_HOLDER_ACCESSORS

protected:
    CItemProperty() = default;

private:
#define VL_HOLDER_FIELD(rec, Suffix) rec m_##rec{};
    VL_HOLDER_MEMBERS(VL_HOLDER_FIELD)
#undef VL_HOLDER_FIELD
};

using ItemRef = engine::RefPtr<CItemProperty>;
// Filled by the table readers and passed to the merge writers.
using ItemMap = std::map<int, ItemRef>;
using ItemTextMap = std::map<std::string, ItemRef>;
// Kept in file order.
using ItemList = std::vector<ItemRef>;
using ItemHashMap = std::unordered_map<int, ItemRef>;

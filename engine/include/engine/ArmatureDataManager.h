#pragma once
// Skeletal animations by armature name, read from their files (with the
// sprite-frame atlas each one names).
#include <map>
#include <memory>
#include <string>

namespace engine {

struct ArmatureData;

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Reads the file and its atlas. False, with the file and the JSON pointer
    // of the fault in the log, when it is missing or malformed; nothing is
    // registered then. Loading a file again replaces its armature.
    bool addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    // Armatures made from the data keep it alive after a reload or removal.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void clear();

    ~ArmatureDataManager();

private:
    ArmatureDataManager();
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;  // by armature name
    std::map<std::string, std::string> files_;                              // full path -> armature name
};

}  // namespace engine

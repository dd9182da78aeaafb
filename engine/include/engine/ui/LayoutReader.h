#pragma once
// Builds widget trees from layout files (`*.ExportJson`, format in
// docs/formats.md) and finds widgets in them.
#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetDesc.h"

namespace engine::ui {

class LayoutReader {
public:
    // The root widget in deferred-release state (retain it or add it to a
    // parent), or null when the file is missing or broken; then one error
    // line naming the file and the place in it goes to the log and stays in
    // lastError(). Members a widget type does not use are logged as warnings.
    static Widget* load(const std::string& path);
    static Widget* loadFromString(const std::string& json, const std::string& sourceName);
    // Widgets from an already checked description.
    static Widget* build(const WidgetDesc& desc);
    // The error of the last failed load on this thread ("" after a success).
    static const std::string& lastError();
};

// The first widget with this tag / name in the whole tree, `root` included,
// searched depth-first in drawing order; null when there is none.
Widget* findWidgetByTag(Node* root, int tag);
Widget* findWidgetByName(Node* root, const std::string& name);

}  // namespace engine::ui

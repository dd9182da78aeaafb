/*
 * Turns the repairs made to save files and preferences into one sentence and shows it as a notice
 * that is also logged. Both sources are taken first, then merged by saveRepairText, whose empty
 * result means there is nothing to tell.
 */
#include "View/SaveRepairNotice.h"

#include "View/Notice.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

std::string saveRepairText(const std::vector<CDataRW::Repair>& saves, const std::string& prefsMovedTo,
                           bool prefsFromPrevious) {
    std::vector<std::string> names;
    bool allFromPrevious = true;
    std::string movedTo;
    for (const auto& r : saves) {
        names.push_back(r.file);
        // One file that was not restored from its previous copy is enough to switch the whole
        // sentence to the wording that also mentions initial content.
        allFromPrevious = allFromPrevious && r.fromPrevious;
        if (movedTo.empty()) movedTo = r.movedTo;
    }
    if (!prefsMovedTo.empty()) {
        names.emplace_back(engine::Preferences::kFileName);
        allFromPrevious = allFromPrevious && prefsFromPrevious;
        if (movedTo.empty()) movedTo = prefsMovedTo;
    }
    if (names.empty()) return {};
    const std::string restored =
        allFromPrevious ? "已恢复为上一次保存的内容。" : "已恢复为上一次保存的内容或初始内容。";
    if (names.size() == 1) return "存档文件 " + names[0] + " 已损坏，原文件另存为 " + movedTo + "，" + restored;
    std::string list;
    // Up to three names are listed. With five broken files the count still says 5 and 等 stands for
    // the other two.
    for (size_t i = 0; i < names.size() && i < 3; ++i) list += (i ? "、" : "") + names[i];
    if (names.size() > 3) list += " 等";
    return std::to_string(names.size()) + " 个存档文件已损坏（" + list + "），原文件另存为“文件名.broken-日期”，" +
           restored;
}

void showSaveRepairNotice(engine::Node* parent) {
    std::vector<CDataRW::Repair> saves = CDataRW::takeRepairs();
    engine::Preferences::Recovery prefs = engine::Preferences::takeRecovery();
    std::string text = saveRepairText(saves, prefs.movedTo, prefs.fromPrevious);
    if (text.empty()) return;
    engine::Log::warning("%s : %s", "showSaveRepairNotice", text.c_str());
    TimedNoticeParams params;
    params.parent = parent;
    params.hold = 5.0f;
    params.fade = 0.5f;
    params.fontSize = 26;
    params.color = engine::Color3B{107, 43, 31};
    showTimedNotice(text, params);
}

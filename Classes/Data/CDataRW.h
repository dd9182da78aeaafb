#pragma once
// The data store: the only code that reads or writes JSON files. Every read
// parses its file again; every write merges into the file and replaces it
// atomically. Save files live in the writable directory, catalogues under
// data/ in the assets.
#include <string>
#include <variant>
#include <vector>

#include "Data/CItemProperty.h"
#include "Data/Records.h"
#include "engine/Ref.h"

class CDataRW : public engine::Ref {
public:
    static constexpr int kSaveFileCount = 19;
    static const char* const kSaveFiles[kSaveFileCount];
    // A formal exam started this many seconds ago or more counts as over.
    static constexpr double kTrueExamSeconds = 5400;

    // Makes sure every save file exists and can be read: a missing or empty
    // one is copied from data/; one that cannot be read, does not parse, has
    // the wrong shape or is above the size limit is moved aside as
    // NAME.broken-DATE and replaced by its previous good version (NAME.prev)
    // or else its default. Then resets the formal-exam file unless an exam is
    // under way. In deferred-release state.
    static CDataRW* create();

    // A save file that create() found broken and replaced.
    struct Repair {
        std::string file;           // "bagplantdata.json"
        std::string movedTo;        // "bagplantdata.json.broken-20270103-224700"; empty when it could not be moved
        bool fromPrevious = false;  // restored from NAME.prev rather than from the default
        std::string why;
    };
    // The repairs not yet shown to the player; taking them clears the list.
    static std::vector<Repair> takeRepairs();

    // Whether the new-player package was handed out to this set of saves. Kept
    // in bagdata.json, so losing the preferences can never hand it out twice.
    static bool readNewPlayerPackageGiven();
    static bool writeNewPlayerPackageGiven();

    // --- save files ---------------------------------------------------------
    static usermessage readUserMessage(int userid);
    static landmessage readLandMessage(int id);
    static bool addLandDataToVector(ItemList& list);
    static landseedmessage readLandSeedMessage(const std::string& key);
    // Every bush record by key; false when the file cannot be read or parsed.
    static bool readLandSeedDataToMap(ItemTextMap& map);
    static bagseedmessage readBagSeedMessage(int key);
    static bool readBagSeedDataToMap(ItemMap& map);
    static bagplantmessage readBagPlantMessage(int key);
    static bool readBagPlantDataToMap(ItemMap& map);
    static bagFertilizer readBagFertilizerMessage(int key);
    static bool readBagFertilizerDataToMap(ItemMap& map);
    static bool readBoilerStateDataToMap(ItemMap& map);
    static bagStirFriedProduction readBagStirFriedProductionMessage(int key);
    static bool readBagStirFriedProductionDataToMap(ItemMap& map);
    static bagTechnologyBook readBagTechnologyBookMessage(int key);
    static bagUpdateTools readBagUpdateToolsMessage(int key);
    static bool readBagUpdateToolsDataToMap(ItemMap& map);
    static bool readBagLevelPackageDataToMap(ItemMap& map);
    static bagLaboraryData readBagLaboraryData(int productKey);
    static bool readBagTrueExamDataToMap(ItemMap& map);
    static bool readBagActivityDataToMap(ItemMap& map);
    static bool readBagDayExamRankingToMap(ItemMap& map);
    static bagOnLine readBagOnLine();
    static bool readExamsDataToMap(ItemMap& map);
    static bool readTeaexamintroDataToMap(ItemTextMap& map);

    // Writers return false, and leave the file as it was, when the file cannot
    // be understood (it is kept for the player) or cannot be replaced.
    static bool writeUserMessage(ItemMap map);
    enum class ValueKind { None, Integer, Float, Text, Other };
    using LandValue = std::variant<std::monostate, int, float, std::string>;
    static bool writeLandMessage(int id, const std::string& member, const LandValue& value, ValueKind kind);
    static bool writeLandSeedDataToJson(ItemTextMap map);
    static bool deletelandSeedData(const std::string& key);
    static bool writeBagSeedDataToJson(ItemMap map);
    static bool writeBagPlantDataToJson(ItemMap map);
    static bool writeBagFertilizerDataToJson(ItemMap map);
    static bool writeBoilerStateDataToJson(ItemMap map);
    static bool writeBagStirFriedProductionDataToJson(ItemMap map);
    static bool writeBagTechnologyBookDataToJson(ItemMap map);
    static bool writeBagUpdateToolsDataToJson(ItemMap map);
    static bool writeBagLevelPackageDataToJson(ItemMap map);
    static bool writeBagLaboraryDataToJson(ItemMap map);
    static bool writeBagTrueExamDataToJson(ItemMap map);
    static bool writeBagActivityDataToJson(ItemMap map);
    static bool writeBagDayExamRankingToJson(ItemMap map);
    static bool writeBagOnLine(bagOnLine record);

    // --- catalogues ---------------------------------------------------------
    static storemessage readStoreMessage(int key);
    static bool readStoreDataToMap(ItemMap& map);
    static plantmessage readPlantMessage(int key);
    static bool readPlantDataToMap(ItemMap& map);
    static int readLeveMessage(int level);
    static landBenefit readLandBenefitMessage(int id);
    static bool readUpdateLandDataToMap(ItemMap& map);
    static storeFettilizer readStoreFertilizerMessage(int key);
    static bool readStoreFertilizerToMap(ItemMap& map);
    static boilerStyle readBoilerStyleMessage(int key);
    static bool readBoilerStyle(ItemMap& map);
    static bool readTechnologyBook(ItemMap& map);
    static updateTools readUpdateToolsMessage(int key);
    static bool readUpdateTools(ItemMap& map);
    static bool readTeaKnowledgeSummaryDataToMap(ItemMap& map);
    // `name` must be a plain file name inside data/teaKnowledgeContent/.
    static teaKnowledgeContent readTeaKnowledgeContent(const std::string& name, int pageKey);
    static bool readTeaKnowledgeContentDataToMap(const std::string& name, ItemMap& map);
    static bool readLaboraryDataToMap(ItemMap& map);
    static bool readTrueExamDataToMap(ItemMap& map);
    static bool readTrueExamDataToVector(ItemList& list);
    static ChineseWordData readChineseWordData(int key);
    static bool readOnLineAwardDataToMap(ItemHashMap& map);
    static bool readBoxAwardDataToMap(ItemHashMap& map);
    static bool readVIPLevelDataToMap(ItemHashMap& map);
    static VIPAwardData readVIPAwardData(int key);
    static bool readVIPPrivilegeData(ItemHashMap& map);
    static bool readDailyAttendanceData(ItemHashMap& map);
    static announcementContent readAnnouncementContent();

    const std::string& getSavePath(int index) const { return m_savePaths[index]; }

private:
    CDataRW();
    bool __isExitFile(const std::string& path) const;
    // Moves a broken save file aside and puts a good one in its place.
    void __repair(int index, const std::string& why);
    bool __createCopy(const std::string& source, const std::string& target) const;
    bool __copyFile(const std::string& sourcePath, const std::string& targetPath) const;

    std::string m_savePaths[kSaveFileCount];
};

/*
 * Defines the records from macro lists, so that a struct and the table describing its JSON members
 * cannot drift apart. Each field list is expanded twice: once into a plain struct in the global
 * namespace, and once into a compile-time array of Field entries that pair a member name with a
 * pointer to the field. Code that handles records walks RecordFields<R>::list, or picks one entry
 * by name with fieldNamed. The structs have to be declared before the tables, because the tables
 * take the addresses of their fields. The lists stay defined after the header, while the helper
 * macros that expand them are undefined again.
 */
#pragma once
// Plain value records, one per kind of catalogue row or saved entity. Field
// names are the JSON member names that fill them, so the same list drives the
// struct, the readers and the writers.
#include <array>
#include <string>

// The field tables keep their hand-made columns.
// clang-format off
// Each list is F(type, name) in declaration order.
#define VL_FIELDS_levelmessage(F) F(int, level) F(int, ex)
#define VL_FIELDS_updateLandData(F)                                                              \
    F(int, key) F(int, landGold) F(int, landLevelLimit) F(int, RLandGold) F(int, RLandLevelLimit) \
    F(int, BLandGold) F(int, BLandLevelLimit) F(int, GLandGold) F(int, GLandLevelLimit)
#define VL_FIELDS_plantmessage(F)                                                                \
    F(int, key) F(int, level) F(std::string, name) F(std::string, type) F(int, typeKey)          \
    F(int, needDiamond) F(int, buyNum) F(int, sellPrice) F(std::string, instruction)
#define VL_FIELDS_landmessage(F) \
    F(int, type) F(int, landstate) F(int, id) F(std::string, landSeed) F(int, landLv) F(int, landGold)
#define VL_FIELDS_landBenefit(F)                                                                 \
    F(int, id) F(std::string, landName) F(double, productRatio) F(double, shortenTimeRatio)      \
    F(double, experienceRatio)
#define VL_FIELDS_bagmessage(F) F(int, num) F(int, price) F(std::string, name)
#define VL_FIELDS_usermessage(F)                                                                 \
    F(int, userlevel) F(int, userex) F(int, usergold) F(int, TongScore) F(int, YinScore)         \
    F(int, JinScore) F(int, BaiJinScore) F(int, userdiamond) F(int, VIPExp)
// The spelling is part of the data format: the name is turned into a string as it stands, so
// repeningTime1 is also the JSON member name, and renaming it here changes the key that is looked
// up.
#define VL_FIELDS_storemessage(F)                                                                \
    F(int, key) F(int, level) F(std::string, name) F(int, seasonCount) F(double, repeningTime1)  \
    F(double, repeningTime2) F(int, income) F(int, empirical) F(int, price) F(double, toBud)     \
    F(double, toSeeding) F(double, toPlant) F(int, teaNum) F(double, stirFriedTime)              \
    F(int, stirFriedNum) F(std::string, instruction) F(int, stirFriedPrice)
// A shared column list only. It is absent from VL_ALL_RECORDS, so there is no struct called
// bagitem.
#define VL_FIELDS_bagitem(F) \
    F(std::string, name) F(int, num) F(int, price) F(int, level) F(int, key) F(int, lock)
// Forwards F to the shared list. This record and the next get the same fields but remain two
// distinct types that do not convert into each other, and a change to the shared list alters both.
#define VL_FIELDS_bagseedmessage(F) VL_FIELDS_bagitem(F)
#define VL_FIELDS_bagplantmessage(F) VL_FIELDS_bagitem(F)
// The key is a text here but an int in storemessage, although both records have name, toBud,
// toSeeding and toPlant with equal types. Copying the key from one to the other takes a
// conversion.
#define VL_FIELDS_landseedmessage(F)                                                             \
    F(std::string, key) F(std::string, name) F(double, toBud) F(double, toSeeding)               \
    F(double, toPlant) F(double, toPlantAgain) F(int, seasonCount) F(int, teaNum) F(int, income) \
    F(int, experience) F(int, growState) F(int, nowSeason) F(int, picKey) F(double, timeChange)  \
    F(int, status)
#define VL_FIELDS_storeFettilizer(F)                                                             \
    F(int, key) F(std::string, name) F(double, curtailTime) F(int, price)                        \
    F(std::string, instruction) F(int, type)
// The fields of storeFettilizer with num inserted after price. Everything behind it moves by one
// place, so a positional initialiser for one record does not suit the other.
#define VL_FIELDS_bagFertilizer(F)                                                               \
    F(int, key) F(std::string, name) F(double, curtailTime) F(int, price) F(int, num)            \
    F(std::string, instruction) F(int, type)
// The answer is a text here and an int in trueExamData, so the two cannot share code that assumes
// one type for it.
#define VL_FIELDS_exams(F)                                                                       \
    F(int, num) F(std::string, content) F(std::string, A) F(std::string, B) F(std::string, C)    \
    F(std::string, D) F(std::string, answer)
#define VL_FIELDS_teaexamintro(F)                                                                \
    F(std::string, title) F(int, level) F(std::string, pre_exam_qualification)                   \
    F(std::string, exam_qualification) F(std::string, access_qulification)                       \
    F(std::string, access_award) F(int, shopTools) F(int, passScore) F(std::string, testName)    \
    F(std::string, passCondition)
#define VL_FIELDS_boilerStyle(F)                                                                 \
    F(int, key) F(std::string, name) F(int, level) F(double, updateRate) F(int, num)             \
    F(int, levelLimit) F(std::string, quality) F(int, needGold) F(int, technologBook)            \
    F(int, ruby) F(int, sapphire) F(std::string, updaeTools)
#define VL_FIELDS_technologyBook(F) \
    F(int, key) F(int, level) F(std::string, name) F(int, buyPrice) F(std::string, instruction)
#define VL_FIELDS_updateTools(F)                                                                 \
    F(int, key) F(std::string, name) F(int, buyDiamond) F(std::string, instruction)              \
    F(double, shortenTime) F(double, shortenRate)
#define VL_FIELDS_boilerState(F)                                                                 \
    F(int, key) F(std::string, name) F(int, boilerLevel) F(int, stirFriedState)                  \
    F(int, stirFriedPlant) F(double, startTime) F(double, needTime) F(int, stirFriedTeaNum)
// The five levels are separate members rather than an array, so code that loops over them needs
// member pointers or the field table.
#define VL_FIELDS_bagStirFriedProduction(F)                                                      \
    F(int, key) F(std::string, name) F(int, level1) F(int, level2) F(int, level3) F(int, level4) \
    F(int, level5) F(int, isLock)
// Matches technologyBook in its first four fields, then ends in an int where that record has the
// instruction text.
#define VL_FIELDS_bagTechnologyBook(F) \
    F(int, key) F(int, level) F(std::string, name) F(int, buyPrice) F(int, num)
#define VL_FIELDS_bagUpdateTools(F) \
    F(int, key) F(std::string, name) F(int, num) F(int, sellPrice) F(int, isLock)
#define VL_FIELDS_teaKnowledgeSummary(F) \
    F(int, key) F(std::string, name) F(std::string, code) F(int, typeKey) F(std::string, typeName)
#define VL_FIELDS_teaKnowledgeContent(F) F(int, pageKey) F(std::string, content)
#define VL_FIELDS_bagLevelPackage(F)                                                             \
    F(int, levelKey) F(int, fertilizerKey) F(std::string, fertilizerName) F(int, fertilizerNum)  \
    F(int, goldNum) F(int, expNum) F(int, isReceive)
#define VL_FIELDS_laboraryData(F)                                                                \
    F(int, key) F(int, productKey) F(int, productNum) F(std::string, productName)                \
    F(int, materialKey) F(std::string, materialName) F(int, materialLevel) F(int, materialNum)
// The field productNum comes last here but third in laboraryData; going by name rather than by
// position avoids mixing them up.
#define VL_FIELDS_bagLaboraryData(F) \
    F(int, productKey) F(std::string, productName) F(int, num) F(int, exchangeNum) F(int, productNum)
#define VL_FIELDS_trueExamData(F)                                                                \
    F(int, key) F(std::string, examContent) F(std::string, A) F(std::string, B)                  \
    F(std::string, C) F(std::string, D) F(int, answer)
#define VL_FIELDS_bagTrueExamData(F) F(int, key) F(int, trueExamState)
#define VL_FIELDS_ChineseWordData(F) F(int, key) F(std::string, content) F(std::string, remarks)
#define VL_FIELDS_activityData(F) F(int, key) F(std::string, name)
#define VL_FIELDS_bagActivityData(F) F(int, key) F(std::string, name) F(int, isLookOver)
#define VL_FIELDS_bagDayExamRanking(F) F(int, key) F(std::string, name) F(int, totalScore)
#define VL_FIELDS_onLineAwardData(F) \
    F(int, key) F(int, level) F(int, order) F(int, gold) F(int, upperLimite)
#define VL_FIELDS_boxAwardData(F) \
    F(int, key) F(std::string, name) F(int, awardKey) F(int, num) F(int, boxKey)
#define VL_FIELDS_VIPLevelData(F) F(int, key) F(int, VIPExp)
// Three flat groups of name, key and number. The digit is part of each JSON member name, so a
// fourth group would mean three more entries in this list.
#define VL_FIELDS_VIPAwardData(F)                                                                \
    F(int, key) F(std::string, awardName1) F(int, awardKey1) F(int, awardNum1)                   \
    F(std::string, awardName2) F(int, awardKey2) F(int, awardNum2) F(std::string, awardName3)    \
    F(int, awardKey3) F(int, awardNum3)
#define VL_FIELDS_VIPPrivilegeData(F) F(int, key) F(std::string, content)
#define VL_FIELDS_dailyAttendance(F) \
    F(int, key) F(std::string, awardName) F(int, awardNum) F(int, awardType)
// This record and announcementContent are listed in VL_ALL_RECORDS but not in VL_HOLDER_MEMBERS:
// they get a struct and a field table, but no holder slot.
#define VL_FIELDS_bagOnLine(F) F(int, honeycombLevel) F(int, honeyNum) F(int, order) F(int, dayDate)
#define VL_FIELDS_announcementContent(F) F(std::string, content1) F(std::string, content2)

// The records a holder carries, in slot order: F(record, accessor suffix).
#define VL_HOLDER_MEMBERS(F)                                                                     \
    F(levelmessage, Levelmessage) F(updateLandData, UpdateLandData) F(plantmessage, PlantMessage) \
    F(landmessage, LandMessage) F(landBenefit, LanendBefit) F(bagmessage, BagMessage)            \
    F(usermessage, Usermessage) F(storemessage, Storemessage) F(bagseedmessage, Bagseedmessage)  \
    F(bagplantmessage, Bagplantmessage) F(landseedmessage, Landseedmessage)                      \
    F(storeFettilizer, StoreFettilizer) F(bagFertilizer, BagFertilizer) F(exams, Exams)          \
    F(teaexamintro, Teaexamintro) F(boilerStyle, BoilerStyle) F(technologyBook, TechnologyBook)  \
    F(updateTools, UpdateTools) F(boilerState, BoilerState)                                      \
    F(bagStirFriedProduction, BagStirFriedProduction) F(bagTechnologyBook, BagTechnologyBook)    \
    F(bagUpdateTools, BagUpdateTools) F(teaKnowledgeSummary, TeaKnowledgeSummary)                \
    F(teaKnowledgeContent, TeaKnowledgeContent) F(bagLevelPackage, BagLevelPackage)              \
    F(laboraryData, LaboraryData) F(bagLaboraryData, BagLaboraryData)                            \
    F(trueExamData, TrueExamData) F(bagTrueExamData, BagTrueExamData)                            \
    F(ChineseWordData, pChineseWordData) F(activityData, ActivityData)                           \
    F(bagActivityData, BagActivityData) F(bagDayExamRanking, BagDayExamRanking)                  \
    F(onLineAwardData, OnLineAwardData) F(boxAwardData, BoxAwardData)                            \
    F(VIPLevelData, pVIPLevelData) F(VIPAwardData, pVIPAwardData)                                \
    F(VIPPrivilegeData, pVIPPrivilegeData) F(dailyAttendance, DailyAttendance)

// Every record type, holder members first.
#define VL_ALL_RECORDS(R)                                                                        \
    R(levelmessage) R(updateLandData) R(plantmessage) R(landmessage) R(landBenefit)              \
    R(bagmessage) R(usermessage) R(storemessage) R(bagseedmessage) R(bagplantmessage)            \
    R(landseedmessage) R(storeFettilizer) R(bagFertilizer) R(exams) R(teaexamintro)              \
    R(boilerStyle) R(technologyBook) R(updateTools) R(boilerState) R(bagStirFriedProduction)     \
    R(bagTechnologyBook) R(bagUpdateTools) R(teaKnowledgeSummary) R(teaKnowledgeContent)         \
    R(bagLevelPackage) R(laboraryData) R(bagLaboraryData) R(trueExamData) R(bagTrueExamData)     \
    R(ChineseWordData) R(activityData) R(bagActivityData) R(bagDayExamRanking)                   \
    R(onLineAwardData) R(boxAwardData) R(VIPLevelData) R(VIPAwardData) R(VIPPrivilegeData)       \
    R(dailyAttendance) R(bagOnLine) R(announcementContent)

// The empty braces start numbers at zero and texts empty, so a record in which only some fields
// are filled has no indeterminate values.
#define VL_DECLARE_FIELD(type, name) type name{};
// Pasting VL_FIELDS_ and the record name selects the list, so a name in VL_ALL_RECORDS without a
// list of exactly that name does not compile. The defaulted comparison goes field by field in list
// order and compares doubles exactly. The struct remains an aggregate.
#define VL_DECLARE_RECORD(rec)                        \
    struct rec {                                      \
        VL_FIELDS_##rec(VL_DECLARE_FIELD)             \
        bool operator==(const rec&) const = default;  \
    };
// Expanded outside namespace data, so the record types are global while their tables below live in
// data.
VL_ALL_RECORDS(VL_DECLARE_RECORD)
#undef VL_DECLARE_RECORD
#undef VL_DECLARE_FIELD
// clang-format on

namespace data {

// One JSON member bound to one record field; exactly one pointer is set.
template <class R>
struct Field {
    // Points at the string literal made from the field's name, which lasts for the whole run, so
    // entries can be copied freely.
    const char* name;
    // The pointer that is set also tells the field's type. The entry for toBud in storemessage has
    // d set with i and s null, and for a record r the value is r.*f.d.
    int R::*i = nullptr;
    double R::*d = nullptr;
    std::string R::*s = nullptr;
    // Overload resolution on the member pointer's type picks the constructor and thereby the
    // pointer to fill. A field of another type, such as float, matches none and stops the build.
    constexpr Field(const char* n, int R::*p) : name(n), i(p) {}
    constexpr Field(const char* n, double R::*p) : name(n), d(p) {}
    constexpr Field(const char* n, std::string R::*p) : name(n), s(p) {}
};

// Declared but not defined, so asking for the table of a type that is not in VL_ALL_RECORDS is a
// compile error instead of an empty list.
template <class R>
struct RecordFields;

// The field lists do not pass the record's name on, so the entry relies on the alias Rec set up by
// the macro below. F(double, toBud) becomes Field<Rec>("toBud", &Rec::toBud) with a trailing
// comma, which a braced list permits.
#define VL_FIELD_ENTRY(type, name) Field<Rec>(#name, &Rec::name),
// to_array takes the length from the list, so no count needs updating when a field is added. An
// empty field list would not compile, as there would be nothing to deduce from.
#define VL_DESCRIBE_RECORD(rec)                                                        \
    template <>                                                                        \
    struct RecordFields<rec> {                                                         \
        using Rec = rec;                                                               \
        static constexpr auto list = std::to_array({VL_FIELDS_##rec(VL_FIELD_ENTRY)}); \
    };
// The specialisations belong in the namespace of the primary template and must come before the
// first use of a record's table.
VL_ALL_RECORDS(VL_DESCRIBE_RECORD)
#undef VL_DESCRIBE_RECORD
#undef VL_FIELD_ENTRY

// Field of record R named `name`; a compile-time lookup used by the writers' rule tables.
template <class R>
constexpr const Field<R>& fieldNamed(const char* name) {
    // Scans in list order and returns a reference into the static table, so the result stays valid
    // for the whole run.
    for (const auto& f : RecordFields<R>::list) {
        const char* a = f.name;
        const char* b = name;
        // Compares by hand because strcmp cannot be used in a constant expression. The loop ends
        // at the first difference or at the end of the field's name.
        while (*a && *a == *b) {
            ++a;
            ++b;
        }
        // Equal characters here mean both strings have ended. For the field level and the argument
        // levelLimit the loop stops with a terminator against L, so a mere prefix does not match.
        if (*a == *b) return f;
    }
    // A throw cannot be part of a constant expression, so an unknown name breaks the build when
    // the lookup is evaluated at compile time. Evaluated at run time, the same call throws a const
    // char*.
    throw "no such field";
}

}  // namespace data

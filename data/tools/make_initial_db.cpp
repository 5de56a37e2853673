// Build tool: writes the initial settings database that the program carries and writes out
// when no database file exists yet.
//   make_initial_db <output file>
// The password is the program's default (karovi.ini's database/password when the file has none).

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FormulaGenerator.h"
#include "common/IniSettings.h"
#include "common/PlayTable.h"
#include "common/SettingsFields.h"
#include "platform/database/RecordDatabase.h"

namespace {

constexpr std::size_t kLibrarySize = 20000;
constexpr int kDefaultPeriodsIndex = 2;  // 期数 "3"

// A formula for each play to start with, taken from the library so a search can find it again.
std::string defaultFormula(const std::vector<std::string>& library, int play)
{
    static const int picks[] = {2900, 3411, 4020, 5177, 8123, 9310, 10555, 12001, 14777};
    return library[static_cast<std::size_t>(picks[play % 9] + play * 7) % library.size()];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output>\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> library = karovi::data::GenerateFormulaLibrary(kLibrarySize);
    const std::vector<std::string> groupNames{"个位", "十位", "百位", "千位", "万位", "后二",
                                              "前二", "后三", "中三", "前三", "五星"};

    auto fill = [&](sqlite3* db) {
        sqlite3_stmt* insert = nullptr;
        const char* sql =
            "INSERT INTO records (rec, \"期数\", \"码数\", \"应用的公式\", \"公式\", \"进行\", \"中\", \"挂\","
            " \"左括号\", \"右括号\", \"公式数\", \"群发数量\", \"参数\", \"广告信息\")"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        if (sqlite3_prepare_v2(db, sql, -1, &insert, nullptr) != SQLITE_OK)
            return false;
        bool ok = true;
        const int records = static_cast<int>(std::max<std::size_t>(library.size(), karovi::kPlayCount));
        for (int rec = 1; rec <= records && ok; ++rec) {
            auto text = [&](int column, const std::string& value) {
                sqlite3_bind_text(insert, column, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            };
            const bool isPlay = rec <= karovi::kPlayCount;
            const bool first = rec == 1;
            sqlite3_bind_int(insert, 1, rec);
            sqlite3_bind_int(insert, 2, isPlay ? kDefaultPeriodsIndex : 0);
            sqlite3_bind_int(insert, 3, isPlay ? karovi::PlayByNumber(rec).defaultCodeIndex : 0);
            text(4, isPlay ? defaultFormula(library, rec) : "");
            text(5, rec <= static_cast<int>(library.size()) ? library[rec - 1] : "");
            text(6, first ? "进行中..." : "");
            text(7, first ? "中了√" : "");
            text(8, first ? "挂了×" : "");
            text(9, first ? "【" : "");
            text(10, first ? "】" : "");
            text(11, first ? "500" : "");
            text(12, first ? "5" : "");
            text(13, rec <= 11 ? groupNames[rec - 1] : "");
            text(14, "");
            ok = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        return ok;
    };

    const bool made = karovi::RecordDatabase::Create(
        argv[1], std::string(karovi::ini::kDatabasePassword.fallback),
        {karovi::kSettingsTextFields.begin(), karovi::kSettingsTextFields.end()},
        {karovi::kSettingsNumberFields.begin(), karovi::kSettingsNumberFields.end()}, fill);
    if (!made) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

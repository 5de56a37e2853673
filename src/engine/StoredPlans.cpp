/*
 * Moves the plan settings between the settings database and memory. LoadStoredPlans copies every
 * play's record into a StoredPlans whose mirror starts as the given one, and SaveStoredPlay writes
 * one play's three items back.
 */
#include "engine/StoredPlans.h"

#include "platform/database/RecordDatabase.h"

namespace karovi {

StoredPlans LoadStoredPlans(RecordDatabase& db, const SettingsMirror& mirror)
{
    StoredPlans stored{{}, mirror};
    // Only records up to the size of groupNames read a 参数 text, which keeps the index inside the
    // array.
    auto& groupNames = stored.mirror.groupNames;  // records 1 to 11 hold one each
    for (int k = 1; k <= kPlayCount; ++k) {
        StoredPlay& play = stored.plays[static_cast<std::size_t>(k - 1)];
        // Record k belongs to play k and fills slot k - 1.
        db.withRecord(k, [&](RecordCursor& c) {
            play.periodsIndex = c.ReadNumber("期数");
            play.codesIndex = c.ReadNumber("码数");
            play.formula = c.ReadText("应用的公式");
            if (k <= static_cast<int>(groupNames.size()))
                groupNames[static_cast<std::size_t>(k - 1)] = c.ReadText("参数");
            // Only record 1 carries the mirror texts. They replace the values copied from the
            // mirror argument.
            if (k == 1) {
                stored.mirror.inProgress = c.ReadText("进行");
                stored.mirror.hit = c.ReadText("中");
                stored.mirror.miss = c.ReadText("挂");
                stored.mirror.leftBracket = c.ReadText("左括号");
                stored.mirror.rightBracket = c.ReadText("右括号");
                stored.mirror.formulaCount = c.ReadText("公式数");
                stored.mirror.groupSendCount = c.ReadText("群发数量");
            }
        });
    }
    return stored;
}

bool SaveStoredPlay(RecordDatabase& db, int playNumber, const StoredPlay& play)
{
    return db.transaction([&] {
        return db.withRecord(playNumber, [&](RecordCursor& c) {
            // The && stops at the first failed write, so later fields are not attempted. The
            // chain's result is what the transaction's function returns.
            return c.WriteField("期数", play.periodsIndex) && c.WriteField("码数", play.codesIndex) &&
                   c.WriteField("应用的公式", std::string_view(play.formula));
        });
    });
}

}  // namespace karovi

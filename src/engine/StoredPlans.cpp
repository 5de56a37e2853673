#include "engine/StoredPlans.h"

#include "platform/RecordDatabase.h"

namespace karovi {

StoredPlans LoadStoredPlans(RecordDatabase& db, const SettingsMirror& mirror)
{
    StoredPlans stored{{}, mirror};
    for (int k = 1; k <= kPlayCount; ++k) {
        StoredPlay& s = stored.plays[static_cast<std::size_t>(k - 1)];
        db.withRecord(k, [&](RecordCursor& c) {
            const auto readPlay = [&] {
                s.periodsIndex = c.ReadNumber("期数");
                s.codesIndex = c.ReadNumber("码数");
            };
            const auto groupName = [&](int record) -> std::string& {
                return stored.mirror.groupNames[static_cast<std::size_t>(record - 1)];
            };
            if (k == 1) {
                readPlay();
                s.formula = c.ReadText("应用的公式");
                stored.mirror.inProgress = c.ReadText("进行");
                stored.mirror.hit = c.ReadText("中");
                stored.mirror.miss = c.ReadText("挂");
                stored.mirror.leftBracket = c.ReadText("左括号");
                stored.mirror.rightBracket = c.ReadText("右括号");
                groupName(1) = c.ReadText("参数");
                stored.mirror.formulaCount = c.ReadText("公式数");
                stored.mirror.groupSendCount = c.ReadText("群发数量");
            } else if (k <= 10) {
                readPlay();
                groupName(k) = c.ReadText("参数");
                s.formula = c.ReadText("应用的公式");
            } else if (k == 11) {
                groupName(k) = c.ReadText("参数");
                readPlay();
                s.formula = c.ReadText("应用的公式");
            } else {
                readPlay();
                s.formula = c.ReadText("应用的公式");
            }
        });
    }
    return stored;
}

bool SaveStoredPlay(RecordDatabase& db, int playNumber, const StoredPlay& play)
{
    return db.transaction([&] {
        return db.withRecord(playNumber, [&](RecordCursor& c) {
            return c.WriteField("期数", play.periodsIndex) && c.WriteField("码数", play.codesIndex) &&
                   c.WriteField("应用的公式", std::string_view(play.formula));
        });
    });
}

}  // namespace karovi

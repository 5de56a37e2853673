/*
 * Turns the target list into bare window identities for jobs and discovery, and drops targets by
 * identity.
 */
#include "broadcast/SendTargets.h"

#include <algorithm>

namespace karovi {

std::vector<DesktopWindowId> TargetIds(const SendTargets& targets)
{
    std::vector<DesktopWindowId> ids;
    ids.reserve(targets.size());
    for (const SendTarget& target : targets)
        ids.push_back(target.id);
    return ids;
}

bool RemoveSendTarget(SendTargets& targets, const DesktopWindowId& id)
{
    // erase_if returns how many it removed, so every match goes, not just the first.
    return std::erase_if(targets, [&id](const SendTarget& target) { return target.id == id; }) > 0;
}

}  // namespace karovi

/*
 * Every input is read as width 2 with ItemPatterns::Anywhere, so list operations see exactly the
 * pairs the filter sees.
 */
#include "tools2/TwoStarLists.h"

namespace karovi {

NumberList ReadTwoStarList(std::string_view text) { return ReadNumberList(text, 2, ItemPatterns::Anywhere); }

NumberList RunTwoStarListOperation(ListOperation operation, std::string_view a, std::string_view b,
                                   std::string_view startList)
{
    return RunListOperation(operation, ReadTwoStarList(a), ReadTwoStarList(b), ReadTwoStarList(startList));
}

}  // namespace karovi

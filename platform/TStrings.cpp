/*
 * Implements the index-checked access of the in-memory list, and the joined text that any list
 * builds through its virtual Count and Get.
 */
#include "platform/TStrings.h"

#include "platform/Exceptions.h"

#include <utility>

void TStrings::CheckIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

std::string TStrings::Text() const
{
    // Lines "a" and "b" give "a\r\nb\r\n"; an empty list gives an empty text.
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Get(i);
        text += "\r\n";
    }
    return text;
}

std::string TStringList::Get(int index) const
{
    CheckIndex(index, Count());
    return Lines[static_cast<std::size_t>(index)];
}

void TStringList::Exchange(int index1, int index2)
{
    // Both indexes are checked before the swap, so a bad one leaves the list unchanged.
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    std::swap(Lines[static_cast<std::size_t>(index1)], Lines[static_cast<std::size_t>(index2)]);
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count());
    Lines.erase(Lines.begin() + index);
}

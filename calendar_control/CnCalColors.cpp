/*
 * Keeps the ten colours in a fixed array indexed by Index and tells the owning calendar of each
 * assignment.
 */
#include "calendar_control/CnCalColors.h"

#include "calendar_control/CnMonthCalendar.h"

TCnCalColors::TCnCalColors(TCnMonthCalendar* AOwner)
    : Owner(AOwner)
    , FColors {clWindow, clWindowText, clActiveCaption, clWhite, clInactiveCaptionText, clRed, clMaroon,
          clActiveCaption, clActiveCaption, clWhite}
{
}

void TCnCalColors::Assign(const TCnCalColors* Source)
{
    if (Source)
        FColors = Source->FColors;
}

void TCnCalColors::SetColor(int Index, TColor Value)
{
    // at throws std::out_of_range for an Index outside 0..9, before the owner is told.
    FColors.at(static_cast<size_t>(Index)) = Value;
    if (Owner && Owner->HandleAllocated())
        Owner->CalColorsChanged();
}

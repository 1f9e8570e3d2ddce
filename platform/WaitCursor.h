// The application-wide wait cursor for the lifetime of the object, so that
// every way out of a long operation restores the cursor.
#pragma once

class TWaitCursor
{
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

#include "app/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
void initDovanelResources()
{
    Q_INIT_RESOURCE(dovanel);
}

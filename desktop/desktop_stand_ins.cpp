#include "desktop/desktop_stand_ins.h"

void installDesktopStandIns() {
    // The desktop advert network joins here when the ads bridge has its desktop side.
}

#include "platform/accessiblestates.h"

namespace AccessibleStates {

// Windows' screen readers ask UI Automation for an object's states when they read it; Qt's own
// events keep them true.
void install() {}

} // namespace AccessibleStates

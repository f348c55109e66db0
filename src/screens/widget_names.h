#pragma once
#include "widgets/object_names.h"
#include "widgets/twips.h"
#include "widgets/window_font.h"

// For a while only: the settings screens call the widget kit by the names
// it had when it lived in screens and shell. Goes once the screens say
// widgets:: themselves.
namespace ravonel::screens {
using namespace ravonel::widgets;
}
namespace ravonel::shell {
using widgets::indexedName;
using widgets::twips;
using widgets::windowFont;
}

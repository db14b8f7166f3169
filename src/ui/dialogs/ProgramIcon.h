// The program icon (data/icons/qorvane.svg, compiled in): the window icon of
// the standalone program and icon 216 of the About and Welcome boxes.
#pragma once

#include <QIcon>

QIcon programIcon();

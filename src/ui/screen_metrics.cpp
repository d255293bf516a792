// The screen's measures; InitGraphics is their one writer.
#include "ui/screen_metrics.h"

namespace ploterra {

ScreenMetrics screenMetrics{};

}  // namespace ploterra

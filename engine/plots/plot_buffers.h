// Buffers of the plot writers.
#pragma once

namespace tolv {

struct PlotBuffers {
};

}  // namespace tolv

// The waiting pixel rows, gathered into band rectangles when the batch draws them.
#include "platform/drawing/row_bands.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// A waiting pixel row: its span, its line, and how many spans its line had before it.
struct waitingRow {
    pixelSpan span;
    int line;
    int layer;
};

struct rowBands {
    std::vector<waitingRow> rows;
    // Also the layer that the line's next span will get.
    std::vector<int> lineRows;  // waiting rows on each screen line
    std::vector<rowVertex> rectangles;
    int width = 0;
    int height = 0;
};

rowBands bands;

}  // namespace

void createRowBands(int width, int height) {
    bands.width = width;
    bands.height = height;
    bands.lineRows.assign(size_t(height), 0);
}

void addRowSpan(int line, const pixelSpan& span) {
    int& layer = bands.lineRows[size_t(line)];
    // The reference raises the line's count as the row is stored: a line's first span gets layer
    // 0, its second layer 1.
    bands.rows.push_back({span, line, layer++});
}

bool rowsWaiting() { return !bands.rows.empty(); }

// The result stays valid until the next call, which refills the same vector.
const std::vector<rowVertex>& takeRowRectangles() {
    int firstBand = bands.height;
    int lastBand = 0;
    int layers = 0;
    for (const waitingRow& row : bands.rows) {
        firstBand = std::min(firstBand, row.line / bandLines);
        lastBand = std::max(lastBand, row.line / bandLines);
        layers = std::max(layers, row.layer + 1);
    }
    struct bandLayer {
        int left, right;
        pixelSpan lines[bandLines];
    };
    // One cell for each band and layer, band by band. With no rows waiting, layers is 0 and so is
    // the size. A cell starts with left past right, so the first span sets both, and with empty
    // spans, which the row shader discards.
    std::vector<bandLayer> rectangles(size_t(lastBand - firstBand + 1) * size_t(layers),
                                      bandLayer{bands.width, 0, {}});
    for (const waitingRow& row : bands.rows) {
        bandLayer& rectangle = rectangles[size_t(row.line / bandLines - firstBand) * size_t(layers) + size_t(row.layer)];
        rectangle.lines[row.line % bandLines] = row.span;
        rectangle.left = std::min(rectangle.left, row.span.first);
        rectangle.right = std::max(rectangle.right, row.span.end);
    }
    bands.rectangles.clear();
    for (size_t i = 0; i < rectangles.size(); ++i) {
        const bandLayer& rectangle = rectangles[i];
        // No span reached this cell: the band has fewer layers than the deepest one.
        if (rectangle.right <= rectangle.left) continue;
        auto top = float((firstBand + int(i / size_t(layers))) * bandLines);
        auto left = float(rectangle.left);
        auto right = float(rectangle.right);
        for (auto [x, y] : {std::pair{left, top}, std::pair{right, top}, std::pair{right, top + bandLines},
                            std::pair{left, top + bandLines}}) {
            // The shader reads the spans as flat inputs, taken from a single vertex, so all four
            // must agree.
            rowVertex vertex{x, y, {}};
            std::copy(std::begin(rectangle.lines), std::end(rectangle.lines), vertex.lines);
            bands.rectangles.push_back(vertex);
        }
    }
    forgetRows();
    return bands.rectangles;
}

void forgetRows() {
    // Only lines with waiting rows have a count to reset, so this must come before the rows are
    // cleared.
    for (const waitingRow& row : bands.rows) bands.lineRows[size_t(row.line)] = 0;
    bands.rows.clear();
}

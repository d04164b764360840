#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

#include "kelvoran_app_export.h"

class QPainter;
class QPaintDevice;

// A small flowing block layout for printable documents: a single column of blocks, laid out in
// points and broken over as many pages as needed. Columns at the top level and tables are split
// between pages (a table repeats its header row on the next page); any other block moves to the
// next page whole when it does not fit.
namespace kelvoran::pdf {

struct TextStyle {
    double size = 11;
    bool bold = false;
    QColor color = Qt::black;
};

class Block;
using BlockPtr = std::shared_ptr<const Block>;

// What a block measures and paints with.
struct LayoutContext {
    QPaintDevice* device = nullptr;
};

class KELVORAN_APP_EXPORT Block {
public:
    virtual ~Block() = default;
    // Height once laid out in this width.
    virtual double height(const LayoutContext& context, double width) const = 0;
    // Width it would take without constraint (for rows that size children to their content).
    virtual double naturalWidth(const LayoutContext& context) const = 0;
    virtual void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width) const = 0;
    // Pieces that may go on different pages, in order; empty when the block is one piece.
    virtual QList<BlockPtr> flowPieces(const LayoutContext& context, double width) const;
    // A heading stays on the page of the block that follows it.
    bool keepWithNext = false;
    // Painted first when a page break falls right before this block (a table's header row).
    BlockPtr headerOnBreak;
};

// Text that wraps at word boundaries inside its width.
KELVORAN_APP_EXPORT BlockPtr text(const QString& content, const TextStyle& style = {},
                                  Qt::Alignment alignment = Qt::AlignLeft);
// A heading: text that stays with the block after it.
KELVORAN_APP_EXPORT BlockPtr heading(const QString& content, const TextStyle& style);
KELVORAN_APP_EXPORT BlockPtr spacer(double height);
// A box of one colour; width < 0 fills the width it is given.
KELVORAN_APP_EXPORT BlockPtr box(double width, double height, const QColor& color);
// A horizontal line across the width, with space above and below.
KELVORAN_APP_EXPORT BlockPtr divider(double spaceAround = 8, double thickness = 0.8,
                                     const QColor& color = QColor(0xBD, 0xBD, 0xBD));
// A child inside a filled box with rounded corners and inner padding.
KELVORAN_APP_EXPORT BlockPtr roundedBox(BlockPtr child, const QColor& background, double radius, double padding);
KELVORAN_APP_EXPORT BlockPtr padded(BlockPtr child, double top, double bottom, double left = 0, double right = 0);

// Children stacked top to bottom with spacing between them.
KELVORAN_APP_EXPORT BlockPtr column(QList<BlockPtr> children, double spacing = 0);

struct RowItem {
    BlockPtr block;
    double flex = 0;        // share of the width left after fixed and natural widths
    double fixedWidth = -1; // a fixed cell; when neither is set, the child's natural width
};
enum class CrossAlignment { Top, Center };
// Children side by side.
KELVORAN_APP_EXPORT BlockPtr row(QList<RowItem> children, double spacing = 0,
                                 CrossAlignment alignment = CrossAlignment::Center);

struct TableStyle {
    double fontSize = 9;
    QColor headerBackground = QColor(0xE0, 0xE0, 0xE0);
    double horizontalPadding = 4;
    double verticalPadding = 3;
    double borderWidth = 1;
};
// A grid of texts: a bold header row on grey, every cell framed. Column widths follow their
// content and the table fills its width. Cells are centred except the first column's when
// firstColumnLeft is set.
KELVORAN_APP_EXPORT BlockPtr table(const QStringList& header, const QList<QStringList>& rows,
                                   bool firstColumnLeft = false, const TableStyle& style = {});

struct PageSetup {
    QSizeF pageSizePoints{595.28, 841.89}; // A4 portrait
    QMarginsF marginsPoints{28, 28, 28, 28};
};

// Lays the blocks out over pages and returns the PDF bytes. Throws std::runtime_error when the
// writer fails.
KELVORAN_APP_EXPORT QByteArray renderPdf(const QList<BlockPtr>& blocks, const PageSetup& setup = {},
                                         const QString& title = {});

} // namespace kelvoran::pdf

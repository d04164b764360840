/*
 * Turns a list of layout blocks into PDF bytes. The factory functions build a tree of blocks;
 * renderPdf asks the top-level ones for their flowPieces, puts the pieces in one flat list and
 * walks it once, measuring each piece, starting a new page where needed and painting at a running
 * y. Widths are handed down from parent to child and heights are added up on the way back. The
 * walk advances by height alone, so height and paint of a block must agree for the same width.
 * Blocks cache no geometry: they work it out again on each call, against the PDF writer as the
 * measuring device.
 */
#include "reports/pdf_layout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <stdexcept>

#include "app_theme.h"

namespace kelvoran::pdf {

namespace {

// One device unit is one point.
constexpr int kResolution = 72;
// Side of the rectangle used to measure text without a width limit: far wider than a page, so only
// the text's own newlines start new lines.
constexpr double kUnbounded = 1e7;

// Measuring and painting both get their font here, so text is drawn with the metrics its height
// was worked out from. A font setting applied in paint alone would let lines outgrow the space
// reserved for them.
QFont fontFor(const TextStyle& style)
{
    AppTheme::loadFonts();
    QFont font(AppTheme::uiFamily());
    // The system's emoji font has colour bitmaps only, which a PDF cannot hold: emoji in team
    // names and titles would print as nothing. Outlines come before any system fallback.
    font.setFamilies({AppTheme::uiFamily(), AppTheme::emojiOutlineFamily()});
    // At 72 units per inch a point size is also a size in layout units: 11 pt text has an em of 11
    // units.
    font.setPointSizeF(style.size);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    // Without it the text shaper merges "tt", "ff" ... into ligature glyphs that PDF readers
    // cannot map back to letters, and copied or searched text loses them.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Hinting fits glyphs to the device grid, which is coarse at one unit per point and would
    // distort their spacing.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Wrapping at word boundaries, and anywhere inside a word that does not fit a line alone (a
// long name with no space would otherwise run off the page).
QTextOption wrapping(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The height of the text laid out in that width, lines as drawText lays them.
double wrappedHeight(const QFont& font, QPaintDevice* device, double width, QString text)
{
    // QTextLayout breaks lines at the Unicode line separator but not at '\n', so newlines are
    // swapped first. The parameter is a copy; the caller's string keeps its newlines.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font, device);
    layout.setTextOption(wrapping(Qt::AlignLeft));
    const double leading = QFontMetricsF(font, device).leading();
    double height = 0;
    int lines = 0;
    layout.beginLayout();
    // The width decides how much text a line takes, and createLine continues where the previous
    // line ended, so the width must be set before the next call. An invalid line means the text is
    // used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Leading goes between lines, not above the first: three lines of height 12 with a leading
        // of 1 give 12 + 13 + 13 = 38.
        if (lines++ > 0)
            height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// Wrapped text in one style. Alignment shifts lines sideways without changing where they break, so
// height leaves it out and only paint applies it.
class TextBlock : public Block {
public:
    TextBlock(QString content, TextStyle style, Qt::Alignment alignment)
        : content_(std::move(content)), style_(style), alignment_(alignment)
    {
    }
    double height(const LayoutContext& context, double width) const override
    {
        const QFont font = fontFor(style_);
        const QFontMetricsF metrics(font, context.device);
        // A width below 1 is measured as 1, and the result is at least one line of the font, so an
        // empty string still takes up a line.
        return std::max(wrappedHeight(font, context.device, std::max(width, 1.0), content_), metrics.height());
    }
    // Width of the longest line between newlines, unwrapped. The extra half point is slack for
    // rounding: a row that gives the block exactly this width should not push its last word onto a
    // second line.
    double naturalWidth(const LayoutContext& context) const override
    {
        const QFontMetricsF metrics(fontFor(style_), context.device);
        return metrics.boundingRect(QRectF(0, 0, kUnbounded, kUnbounded), Qt::AlignLeft | Qt::AlignTop, content_).width()
            + 0.5;
    }
    void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width) const override
    {
        painter.setFont(fontFor(style_));
        painter.setPen(style_.color);
        painter.drawText(QRectF(x, y, width, height(context, width)), content_, wrapping(alignment_ | Qt::AlignTop));
    }

private:
    QString content_;
    TextStyle style_;
    Qt::Alignment alignment_;
};

// Empty vertical space. Its type matters to renderPdf, which finds spacers through isSpacer to
// drop them at the top of a page and to look past them when it keeps blocks together.
class SpacerBlock : public Block {
public:
    explicit SpacerBlock(double height) : height_(height) {}
    double height(const LayoutContext&, double) const override { return height_; }
    double naturalWidth(const LayoutContext&) const override { return 0; }
    void paint(QPainter&, const LayoutContext&, double, double, double) const override {}

private:
    double height_;
};

// A filled rectangle. With a negative width its natural width is 0, so inside a row it needs flex
// or a fixed width to show at all.
class BoxBlock : public Block {
public:
    BoxBlock(double width, double height, QColor color) : width_(width), height_(height), color_(color) {}
    double height(const LayoutContext&, double) const override { return height_; }
    double naturalWidth(const LayoutContext&) const override { return std::max(width_, 0.0); }
    void paint(QPainter& painter, const LayoutContext&, double x, double y, double width) const override
    {
        // A set width is an upper limit: a box of 50 given 30 is painted 30 wide, and given 80 it
        // stays 50 wide at the left.
        const double w = width_ < 0 ? width : std::min(width_, width);
        painter.fillRect(QRectF(x, y, w, height_), color_);
    }

private:
    double width_;
    double height_;
    QColor color_;
};

class DividerBlock : public Block {
public:
    DividerBlock(double space, double thickness, QColor color) : space_(space), thickness_(thickness), color_(color) {}
    double height(const LayoutContext&, double) const override { return 2 * space_ + thickness_; }
    double naturalWidth(const LayoutContext&) const override { return 0; }
    void paint(QPainter& painter, const LayoutContext&, double x, double y, double width) const override
    {
        painter.fillRect(QRectF(x, y + space_, width, thickness_), color_);
    }

private:
    double space_;
    double thickness_;
    QColor color_;
};

// Insets a child by four margins. It does not override flowPieces, so even a padded column or
// table stays in one piece, and renderPdf reads keepWithNext and headerOnBreak from this wrapper,
// not from the child.
class PaddedBlock : public Block {
public:
    PaddedBlock(BlockPtr child, QMarginsF margins) : child_(std::move(child)), margins_(margins) {}
    double height(const LayoutContext& context, double width) const override
    {
        return margins_.top() + child_->height(context, inner(width)) + margins_.bottom();
    }
    double naturalWidth(const LayoutContext& context) const override
    {
        return margins_.left() + child_->naturalWidth(context) + margins_.right();
    }
    void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width) const override
    {
        child_->paint(painter, context, x + margins_.left(), y + margins_.top(), inner(width));
    }

protected:
    // Width left for the child. Both height and paint must use it, or the child would wrap
    // differently when drawn than when measured. Margins wider than the block give 0, not a
    // negative width.
    [[nodiscard]] double inner(double width) const { return std::max(0.0, width - margins_.left() - margins_.right()); }
    BlockPtr child_;
    QMarginsF margins_;
};

// Adds a background to PaddedBlock with equal padding on the four sides; measuring is inherited
// unchanged.
class RoundedBoxBlock : public PaddedBlock {
public:
    RoundedBoxBlock(BlockPtr child, QColor background, double radius, double padding)
        : PaddedBlock(std::move(child), QMarginsF(padding, padding, padding, padding))
        , background_(background)
        , radius_(radius)
    {
    }
    void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width) const override
    {
        // The background is filled first because later painting covers earlier painting: after the
        // child it would hide it.
        QPainterPath path;
        path.addRoundedRect(QRectF(x, y, width, height(context, width)), radius_, radius_);
        painter.fillPath(path, background_);
        PaddedBlock::paint(painter, context, x, y, width);
    }

private:
    QColor background_;
    double radius_;
};

// Stacks children that each get the column's full width. RowBlock reads children() and spacing()
// to cut side-by-side columns into lines.
class ColumnBlock : public Block {
public:
    ColumnBlock(QList<BlockPtr> children, double spacing) : children_(std::move(children)), spacing_(spacing) {}
    double height(const LayoutContext& context, double width) const override
    {
        double h = 0;
        // Spacing goes between children, not around them: three children of 10 with a spacing of 4
        // give 10 + 14 + 14 = 38.
        for (qsizetype i = 0; i < children_.size(); ++i)
            h += children_.at(i)->height(context, width) + (i > 0 ? spacing_ : 0);
        return h;
    }
    double naturalWidth(const LayoutContext& context) const override
    {
        double w = 0;
        for (const BlockPtr& child : children_)
            w = std::max(w, child->naturalWidth(context));
        return w;
    }
    void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width) const override
    {
        for (const BlockPtr& child : children_) {
            child->paint(painter, context, x, y, width);
            y += child->height(context, width) + spacing_;
        }
    }
    [[nodiscard]] const QList<BlockPtr>& children() const { return children_; }
    [[nodiscard]] double spacing() const { return spacing_; }

    // Takes the column apart so that a page break can fall between its children. Nested columns
    // and tables are opened as well, since each child is asked for its own pieces first; they are
    // measured at the same width because a column does not narrow its children.
    QList<BlockPtr> flowPieces(const LayoutContext& context, double width) const override
    {
        QList<BlockPtr> pieces;
        for (qsizetype i = 0; i < children_.size(); ++i) {
            // Once the children are separate items nothing else remembers the spacing, so it
            // becomes blocks of its own. As spacers they vanish at the top of a page instead of
            // leaving a gap there.
            if (i > 0 && spacing_ > 0)
                pieces.append(std::make_shared<SpacerBlock>(spacing_));
            const QList<BlockPtr> inner = children_.at(i)->flowPieces(context, width);
            // An empty list means the child cannot be split, so the child itself is the piece.
            if (inner.isEmpty())
                pieces.append(children_.at(i));
            else
                pieces.append(inner);
        }
        return pieces;
    }

private:
    QList<BlockPtr> children_;
    double spacing_;
};

// Places children side by side. height, paint and flowPieces depend on childWidths for the cell
// widths, and the row is as tall as its tallest child at those widths.
class RowBlock : public Block {
public:
    RowBlock(QList<RowItem> children, double spacing, CrossAlignment alignment)
        : children_(std::move(children)), spacing_(spacing), alignment_(alignment)
    {
    }
    double height(const LayoutContext& context, double width) const override
    {
        const QList<double> widths = childWidths(context, width);
        double h = 0;
        for (qsizetype i = 0; i < children_.size(); ++i)
            h = std::max(h, children_.at(i).block->height(context, widths.at(i)));
        return h;
    }
    // Flex has no say here, as there is no leftover width to share: a flex item counts with its
    // fixed width if it has one, otherwise with its natural width.
    double naturalWidth(const LayoutContext& context) const override
    {
        double w = spacing_ * double(std::max<qsizetype>(0, children_.size() - 1));
        for (const RowItem& item : children_)
            w += item.fixedWidth >= 0 ? item.fixedWidth : item.block->naturalWidth(context);
        return w;
    }
    void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width) const override
    {
        const QList<double> widths = childWidths(context, width);
        const double rowHeight = height(context, width);
        for (qsizetype i = 0; i < children_.size(); ++i) {
            const BlockPtr& child = children_.at(i).block;
            double top = y;
            // Half of the spare height goes above the child: in a row 40 high a child of 12 starts
            // 14 below the top.
            if (alignment_ == CrossAlignment::Center)
                top += (rowHeight - child->height(context, widths.at(i))) / 2;
            child->paint(painter, context, x, top, widths.at(i));
            x += widths.at(i) + spacing_;
        }
    }

    // Columns side by side (top-aligned) may be longer than a page: they are cut into lines,
    // line i holding the i-th block of each column, so they flow like the rest.
    QList<BlockPtr> flowPieces(const LayoutContext& context, double width) const override
    {
        // Centred rows are never cut, because a child's position depends on the height of the
        // whole row. An empty row also ends here, with height 0.
        if (alignment_ != CrossAlignment::Top || height(context, width) < kSplitRowHeight)
            return {};
        qsizetype lines = 0;
        double gap = 0;
        for (const RowItem& item : children_) {
            // One child that is not a column keeps the whole row in one piece, since there would
            // be no i-th block to take from it.
            const auto* column = dynamic_cast<const ColumnBlock*>(item.block.get());
            if (!column)
                return {};
            lines = std::max(lines, column->children().size());
            gap = std::max(gap, column->spacing());
        }
        QList<BlockPtr> pieces;
        for (qsizetype i = 0; i < lines; ++i) {
            if (i > 0 && gap > 0)
                pieces.append(std::make_shared<SpacerBlock>(gap));
            QList<RowItem> line;
            for (const RowItem& item : children_) {
                // The loop above has returned unless every child is a ColumnBlock, which is what
                // this static_cast relies on.
                const auto& blocks = static_cast<const ColumnBlock*>(item.block.get())->children();
                // The copy keeps the item's flex and fixedWidth. When the items are sized by
                // those, each line works out the same cell widths and the columns stay aligned
                // down the page.
                RowItem cell = item;
                cell.block = i < blocks.size() ? blocks.at(i) : std::make_shared<SpacerBlock>(0);
                line.append(cell);
            }
            // Each line is as tall as its tallest cell, so the i-th blocks of the columns start at
            // the same height, which they need not do in the uncut row.
            pieces.append(std::make_shared<RowBlock>(line, spacing_, alignment_));
        }
        return pieces;
    }

private:
    // Rows shorter than this stay in one piece.
    static constexpr double kSplitRowHeight = 200;

    // Sizes cells in two passes: fixed and natural widths first, then the rest shared by flex. For
    // a width of 300, a spacing of 10 and items of fixed 50, flex 1 and flex 3, used is 20 + 50 =
    // 70 and the remaining 230 splits into 57.5 and 172.5. Flex wins over fixedWidth when an item
    // sets both.
    [[nodiscard]] QList<double> childWidths(const LayoutContext& context, double width) const
    {
        QList<double> widths;
        double used = spacing_ * double(std::max<qsizetype>(0, children_.size() - 1));
        double totalFlex = 0;
        for (const RowItem& item : children_) {
            double w = 0;
            if (item.flex > 0)
                totalFlex += item.flex;
            else if (item.fixedWidth >= 0)
                w = item.fixedWidth;
            else
                w = item.block->naturalWidth(context);
            widths.append(w);
            used += w;
        }
        // Fixed and natural widths are not shrunk. When they exceed the row's width, flex cells
        // get 0 and the other cells run past the right edge.
        const double left = std::max(0.0, width - used);
        for (qsizetype i = 0; i < children_.size(); ++i) {
            // Only items with positive flex reach the division, and each of them was added to
            // totalFlex, so it cannot be zero here.
            if (children_.at(i).flex > 0)
                widths[i] = left * children_.at(i).flex / totalFlex;
        }
        return widths;
    }

    QList<RowItem> children_;
    double spacing_;
    CrossAlignment alignment_;
};

// One row of a table, with the column widths of its whole table.
class TableRowBlock : public Block {
public:
    // The fractions are shared by the rows of a table so that their column lines meet, and shared
    // ownership keeps them alive for pieces that outlast the call that made them. There must be at
    // least as many fractions as cells; TableBlock sees to that with padTo.
    TableRowBlock(QStringList cells, std::shared_ptr<const QList<double>> fractions, bool header, bool firstColumnLeft,
                  TableStyle style)
        : cells_(std::move(cells))
        , fractions_(std::move(fractions))
        , header_(header)
        , firstColumnLeft_(firstColumnLeft)
        , style_(style)
    {
    }
    double height(const LayoutContext& context, double width) const override
    {
        const QFont font = fontFor(textStyle());
        const QFontMetricsF metrics(font, context.device);
        double h = metrics.height();
        for (qsizetype i = 0; i < cells_.size(); ++i) {
            // Cells wrap inside their padding: a quarter of a 400 wide table is 100, which leaves
            // 92 for text with a padding of 4. The tallest cell sets the height of the row.
            const double inner = std::max(1.0, width * fractions_->at(i) - 2 * style_.horizontalPadding);
            h = std::max(h, wrappedHeight(font, context.device, inner, cells_.at(i)));
        }
        return h + 2 * style_.verticalPadding;
    }
    double naturalWidth(const LayoutContext&) const override { return 0; }
    void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width) const override
    {
        const double h = height(context, width);
        // Filled before the text and the borders, which would otherwise be covered.
        if (header_)
            painter.fillRect(QRectF(x, y, width, h), style_.headerBackground);
        painter.setFont(fontFor(textStyle()));
        double cx = x;
        for (qsizetype i = 0; i < cells_.size(); ++i) {
            const double w = width * fractions_->at(i);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(cx + style_.horizontalPadding, y + style_.verticalPadding,
                                    std::max(0.0, w - 2 * style_.horizontalPadding), h - 2 * style_.verticalPadding),
                             cells_.at(i), wrapping(alignment(i)));
            cx += w;
        }
        // Lines around every cell; neighbouring rows draw their shared edge at the same place.
        QPen pen(Qt::black);
        pen.setWidthF(style_.borderWidth);
        painter.setPen(pen);
        // drawRect also fills with the current brush, which would paint over the cell texts just
        // drawn.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(x, y, width, h));
        cx = x;
        // Stops before the last column, whose right edge is already part of the rectangle.
        for (qsizetype i = 0; i + 1 < cells_.size(); ++i) {
            cx += width * fractions_->at(i);
            painter.drawLine(QPointF(cx, y), QPointF(cx, y + h));
        }
    }

private:
    [[nodiscard]] TextStyle textStyle() const { return {style_.fontSize, header_, Qt::black}; }
    [[nodiscard]] Qt::Alignment alignment(qsizetype column) const
    {
        const Qt::Alignment horizontal = (column == 0 && firstColumnLeft_) ? Qt::AlignLeft : Qt::AlignHCenter;
        return horizontal | Qt::AlignVCenter;
    }

    QStringList cells_;
    std::shared_ptr<const QList<double>> fractions_;
    bool header_;
    bool firstColumnLeft_;
    TableStyle style_;
};

// A table is its list of row pieces. At the top level or in a column the pieces flow over pages
// one by one; inside another block, such as a padded one, height and paint go through the same
// pieces, so both uses look alike. Its natural width is 0, so in a row it needs flex or a fixed
// width.
class TableBlock : public Block {
public:
    TableBlock(QStringList header, QList<QStringList> rows, bool firstColumnLeft, TableStyle style)
        : header_(std::move(header)), rows_(std::move(rows)), firstColumnLeft_(firstColumnLeft), style_(style)
    {
    }
    double height(const LayoutContext& context, double width) const override
    {
        double h = 0;
        for (const BlockPtr& piece : flowPieces(context, width))
            h += piece->height(context, width);
        return h;
    }
    double naturalWidth(const LayoutContext&) const override { return 0; }
    void paint(QPainter& painter, const LayoutContext& context, double x, double y, double width) const override
    {
        for (const BlockPtr& piece : flowPieces(context, width)) {
            piece->paint(painter, context, x, y, width);
            y += piece->height(context, width);
        }
    }
    QList<BlockPtr> flowPieces(const LayoutContext& context, double) const override
    {
        // The width parameter is unused because columns are kept as fractions and turned into
        // points only when a row is measured or painted.
        auto fractions = std::make_shared<const QList<double>>(columnFractions(context));
        auto header = std::make_shared<TableRowBlock>(header_, fractions, true, firstColumnLeft_, style_);
        // Keeps the header from ending a page with no row under it.
        header->keepWithNext = true;
        QList<BlockPtr> pieces{header};
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            auto row = std::make_shared<TableRowBlock>(padTo(rows_.at(i)), fractions, false, firstColumnLeft_, style_);
            // renderPdf paints this header again when a page starts with this row. The header
            // piece has no headerOnBreak of its own, so it is not drawn twice when the table
            // itself starts a page.
            row->headerOnBreak = header;
            // The last row never goes alone onto a new page.
            row->keepWithNext = i + 2 == rows_.size();
            pieces.append(row);
        }
        return pieces;
    }

private:
    // Gives a row exactly as many cells as the header: with three header cells, a row of two gains
    // an empty one and a row of five loses its last two.
    [[nodiscard]] QStringList padTo(QStringList cells) const
    {
        while (cells.size() < header_.size())
            cells.append(QString());
        return cells.mid(0, header_.size());
    }
    // Each column's share of the width, in proportion to its widest text.
    [[nodiscard]] QList<double> columnFractions(const LayoutContext& context) const
    {
        // The header is measured in bold and the rows in plain, as TableRowBlock paints them.
        const QFontMetricsF bold(fontFor({style_.fontSize, true, Qt::black}), context.device);
        const QFontMetricsF plain(fontFor({style_.fontSize, false, Qt::black}), context.device);
        QList<double> widths;
        for (qsizetype i = 0; i < header_.size(); ++i) {
            double w = bold.horizontalAdvance(header_.at(i));
            for (const QStringList& cells : rows_) {
                if (i < cells.size())
                    w = std::max(w, plain.horizontalAdvance(cells.at(i)));
            }
            // Padding counts towards the share. With widest texts of 92 and 42 and a padding of 4
            // the widths are 100 and 50, so the columns get two thirds and one third of whatever
            // width the table is given.
            widths.append(w + 2 * style_.horizontalPadding);
        }
        double total = 0;
        for (double w : widths)
            total += w;
        QList<double> fractions;
        // Equal shares avoid dividing by zero when texts and padding are all zero wide.
        for (double w : widths)
            fractions.append(total > 0 ? w / total : 1.0 / double(widths.size()));
        return fractions;
    }

    QStringList header_;
    QList<QStringList> rows_;
    bool firstColumnLeft_;
    TableStyle style_;
};

bool isSpacer(const BlockPtr& block)
{
    return dynamic_cast<const SpacerBlock*>(block.get()) != nullptr;
}

} // namespace

// Empty stands for "one piece": a block holds no shared pointer to itself that it could return, so
// the caller puts its own pointer in the list.
QList<BlockPtr> Block::flowPieces(const LayoutContext&, double) const
{
    return {};
}

BlockPtr text(const QString& content, const TextStyle& style, Qt::Alignment alignment)
{
    return std::make_shared<TextBlock>(content, style, alignment);
}

BlockPtr heading(const QString& content, const TextStyle& style)
{
    auto block = std::make_shared<TextBlock>(content, style, Qt::AlignLeft);
    // The flag has to be set while the pointer is still to a mutable TextBlock; BlockPtr points to
    // const.
    block->keepWithNext = true;
    return block;
}

BlockPtr spacer(double height)
{
    return std::make_shared<SpacerBlock>(height);
}

BlockPtr box(double width, double height, const QColor& color)
{
    return std::make_shared<BoxBlock>(width, height, color);
}

BlockPtr divider(double spaceAround, double thickness, const QColor& color)
{
    // A divider opens the section below it: never the last thing on a page.
    auto block = std::make_shared<DividerBlock>(spaceAround, thickness, color);
    block->keepWithNext = true;
    return block;
}

BlockPtr roundedBox(BlockPtr child, const QColor& background, double radius, double padding)
{
    return std::make_shared<RoundedBoxBlock>(std::move(child), background, radius, padding);
}

BlockPtr padded(BlockPtr child, double top, double bottom, double left, double right)
{
    // QMarginsF takes left, top, right, bottom, while this function takes top, bottom, left,
    // right.
    return std::make_shared<PaddedBlock>(std::move(child), QMarginsF(left, top, right, bottom));
}

BlockPtr column(QList<BlockPtr> children, double spacing)
{
    return std::make_shared<ColumnBlock>(std::move(children), spacing);
}

BlockPtr row(QList<RowItem> children, double spacing, CrossAlignment alignment)
{
    return std::make_shared<RowBlock>(std::move(children), spacing, alignment);
}

BlockPtr table(const QStringList& header, const QList<QStringList>& rows, bool firstColumnLeft, const TableStyle& style)
{
    return std::make_shared<TableBlock>(header, rows, firstColumnLeft, style);
}

QByteArray renderPdf(const QList<BlockPtr>& blocks, const PageSetup& setup, const QString& title)
{
    // The buffer writes into bytes through a pointer, so bytes is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot open the PDF buffer");
    {
        // The writer and the painter live in an inner scope so that both are gone before the
        // buffer is closed. The painter is declared after the writer and is therefore destroyed
        // first, also when an exception leaves the scope.
        QPdfWriter writer(&buffer);
        // Resolution and page layout are set before the painter begins, so fonts and coordinates
        // are in points from the first page on.
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kelvoran"));
        const QPageLayout layout(QPageSize(setup.pageSizePoints, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                 QPageLayout::Portrait, setup.marginsPoints, QPageLayout::Point);
        if (!writer.setPageLayout(layout))
            throw std::runtime_error("the page layout was refused");

        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("the PDF writer could not start");
        painter.setRenderHint(QPainter::Antialiasing);
        // Text is measured on the writer rather than on a screen, whose resolution would give
        // other widths and heights.
        const LayoutContext context{&writer};
        // The painter's origin is the top-left corner of the printable area.
        const QRectF area(QPointF(0, 0), layout.paintRect(QPageLayout::Point).size());
        const double width = area.width();

        // flowPieces is called once for each top-level block and its pieces are taken as they are;
        // a block with deeper levels to open, such as a column, does so itself.
        QList<BlockPtr> items;
        for (const BlockPtr& block : blocks) {
            const QList<BlockPtr> pieces = block->flowPieces(context, width);
            if (pieces.isEmpty())
                items.append(block);
            else
                items.append(pieces);
        }

        // y is the next free position on the page. pageHasContent turns true once a block is
        // painted, and a page without content is never broken again, so a block taller than a page
        // cannot cause endless new pages.
        double y = 0;
        bool pageHasContent = false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const BlockPtr& item = items.at(i);
            const double h = item->height(context, width);
            double needed = h;
            // A heading (or a header row) takes the next piece with it.
            for (qsizetype j = i; j + 1 < items.size() && (items.at(j)->keepWithNext || isSpacer(items.at(j))); ++j)
                needed += items.at(j + 1)->height(context, width);
            // With 786 points of height and y at 760, a heading of 20, a spacer of 6 and a
            // paragraph of 30 need 56; 816 is too much, so the break comes before the heading. A
            // group taller than a page counts as one full page: it starts on a fresh page and is
            // broken further down, between its pieces. The 0.01 absorbs rounding in the summed
            // heights.
            if (pageHasContent && y + std::min(needed, area.height()) > area.height() + 0.01) {
                if (!writer.newPage())
                    throw std::runtime_error("the PDF writer could not add a page");
                y = 0;
                pageHasContent = false;
                // The repeated header moves y down before the row is painted. It was not part of
                // the height compared above.
                if (item->headerOnBreak) {
                    item->headerOnBreak->paint(painter, context, 0, y, width);
                    y += item->headerOnBreak->height(context, width);
                }
            }
            // Space at the top of a page is dropped.
            if (!pageHasContent && isSpacer(item))
                continue;
            item->paint(painter, context, 0, y, width);
            y += h;
            pageHasContent = true;
        }
        // Ending the painter explicitly lets a failure be reported; its destructor could not pass
        // one on.
        if (!painter.end())
            throw std::runtime_error("the PDF writer could not finish");
    }
    buffer.close();
    return bytes;
}

} // namespace kelvoran::pdf

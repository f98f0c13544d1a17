/*
 * Draws a string by copying one cell of a picture for each byte. The label's size follows from the
 * byte count and the cell size, and draw() works out the grid from the picture on each call.
 */
#include "engine/CharMapLabel.h"

namespace engine {
namespace {

// A cell size worked out by division may come out a hair too large.
int cellsIn(float length, float cellLength)
{
    // Three cells of 33.34 in a length of 100 give 2.9994, which the tolerance lifts to 3.
    constexpr float kTolerance = 0.01f;
    return cellLength >= 1 ? static_cast<int>(length / cellLength + kTolerance) : 0;
}

} // namespace

CharMapLabel::CharMapLabel(SpriteFrame& cells, Size cellSize, char firstCharacter)
    : cells_(&cells), cellSize_(cellSize), firstCharacter_(firstCharacter)
{
}

CharMapLabel* CharMapLabel::create(std::string_view text, std::string_view path, Size cellSize, char firstCharacter)
{
    SpriteFrame* cells = SpriteFrame::create(path);
    if (!cells)
        return nullptr;
    auto* label = make<CharMapLabel>(*cells, cellSize, firstCharacter);
    label->setText(text);
    return label;
}

void CharMapLabel::setText(std::string_view text)
{
    text_ = text;
    setSize({text_.size() * cellSize_.width, cellSize_.height});
}

void CharMapLabel::draw(Renderer& renderer, const Transform& toWorld)
{
    const int columns = cellsIn(cells_->size().width, cellSize_.width);
    const int rows = std::max(1, cellsIn(cells_->size().height, cellSize_.height));
    Rect area{{}, cellSize_};
    for (const unsigned char character : text_) {
        // A cell size below 1 gives no columns, so the range check fails before anything is
        // divided by zero.
        const int cell = character - firstCharacter_;
        if (cell >= 0 && cell < columns * rows) {
            // With 4 columns, cell 7 lies in column 3 of row 1.
            const Rect part{{cell % columns * cellSize_.width, cell / columns * cellSize_.height}, cellSize_};
            renderer.drawQuad({cells_->texture()}, cells_->quad(part, area, shownColor()), toWorld);
        }
        area.x += cellSize_.width;
    }
}

} // namespace engine

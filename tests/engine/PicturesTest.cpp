/*
 * Checks pictures, sprite sheets, animations and text layout, for good input as well as missing,
 * damaged or odd input. Most picture tests write small files, load them through the shared frame
 * and texture caches, and then look at sizes, pixels, the log or the list of missing files. Frames
 * can be told apart by size alone, so many tests need no drawing. Since the caches are shared, the
 * order of loading, unloading and purging is what several tests are about.
 */
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "support/LogCapture.h"
#include "support/PixelTest.h"

#include <gmock/gmock.h>

#include <thread>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The last argument is raw XML, placed inside the frame's dictionary after the rectangle.
std::string sheetEntry(std::string_view name, std::string_view rect, std::string_view more = "")
{
    return fmt::format("<key>{}</key><dict><key>frame</key><string>{}</string>{}</dict>", name, rect, more);
}

std::string sheetOf(std::string_view entries)
{
    return fmt::format("<plist><dict><key>frames</key><dict>{}</dict></dict></plist>", entries);
}

class Pictures : public PixelTest {
protected:
    // A sheet of the frames "1.png" to "3.png", each of that height.
    std::string writeSheet(const std::string& name, int height)
    {
        std::string entries;
        // Doubled braces print as single ones, so frame 2 at height 5 becomes {{0,0},{2,5}}. Each
        // frame is as wide as its number, which lets a test recognise it by width.
        for (int i = 1; i <= 3; ++i)
            entries += sheetEntry(fmt::format("{}.png", i), fmt::format("{{{{0,0}},{{{},{}}}}}", i, height));
        // The plist names no picture; the sheet "a.plist" goes with "a.png" because they share a
        // base name.
        writePicture(name + ".png", Image(8, 8, kRed));
        return writeResource(name + ".plist", sheetOf(entries));
    }

    static std::string frameName(int number) { return fmt::format("{}.png", number); }
};

using Text = EngineTest;

// The text of each line of a layout.
std::vector<std::u32string> linesOf(const TextLayout& layout)
{
    std::vector<std::u32string> lines;
    std::optional<float> baseline;
    for (const auto& [character, pen] : layout.characters) {
        // The exchange stores the new baseline and yields the old one. An empty optional differs
        // from any number, so the first character opens a line and back() has one to return.
        if (std::exchange(baseline, pen.y) != pen.y)
            lines.emplace_back();
        lines.back() += character;
    }
    return lines;
}

} // namespace

TEST_F(Pictures, AMissingPictureOrFrameGivesNullAndIsRecorded)
{
    EXPECT_EQ(Sprite::create("no/such.png"), nullptr);
    EXPECT_EQ(Sprite::createFromSheet("frame.png"), nullptr);
    EXPECT_EQ(frameCache().find("optional.png"), nullptr);
    // The plain find() left no record of "optional.png"; only the two failed creations did.
    EXPECT_THAT(files::missing(), ElementsAre("frame.png", "no/such.png"));
}

TEST_F(Pictures, ADamagedFileGivesNullAndOneLogLine)
{
    const std::string png = *files::read(writePicture("whole.png", sketch({"RG", "B."}, 16)));
    const std::string jpeg = *files::read("comm/bg.jpg");
    // Proves the undamaged files decode, so the failures below are due to the damage.
    ASSERT_TRUE(Image::decode(png));
    ASSERT_TRUE(Image::decode(jpeg));
    std::string flipped = png;
    flipped[png.size() / 2] ^= 0x55;

    // Cutting 13 bytes takes away the 12-byte end chunk of the PNG and one byte of the chunk
    // before it. The flipped byte leaves the length intact, so only the content can give it away.
    for (const std::string& bytes :
         {std::string(), std::string("no picture"), png.substr(0, 20), png.substr(0, png.size() - 13), flipped,
          jpeg.substr(0, 30), jpeg.substr(0, jpeg.size() / 2)}) {
        // The same name is reused in each round, and each round must log its own line, so an
        // earlier failure may not silence a later one.
        writeResource("bad.png", bytes);
        const LogCapture log;
        EXPECT_EQ(Sprite::create("bad.png"), nullptr) << bytes.size();
        EXPECT_THAT(log.lines(), ElementsAre(testing::HasSubstr("bad.png")));
    }

    const std::string sheet = *files::read(writeSheet("a", 1));
    for (const std::string& bytes : {sheet.substr(0, sheet.size() / 2), std::string("<plist><dict/></plist>")}) {
        writeResource("a.plist", bytes);
        const LogCapture log;
        EXPECT_FALSE(frameCache().loadSheet("a.plist"));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(Pictures, WhatIsInUseOutlivesItsCacheEntryAndSurvivesPurges)
{
    frameCache().loadSheet(writeSheet("a", 1));
    const Ref<Sprite> sprite = Sprite::createFromSheet("2.png");
    const WeakRef<Texture> unused = textureCache().load(writePicture("unused.png", Image(1, 1)));
    frames();

    // Only the sprite still uses anything here: it holds frame 2 and, through it, the picture.
    // Frame 1 and the unused texture have no other holder.
    frameCache().removeUnused();
    textureCache().removeUnused();
    EXPECT_EQ(unused.get(), nullptr);
    EXPECT_EQ(frameCache().find("1.png"), nullptr);
    EXPECT_EQ(textureCache().find("a.png"), sprite->texture());

    frameCache().loadSheet("a.plist");
    EXPECT_NE(frameCache().find("1.png"), nullptr);
    // Loading the sheet again must bring back frame 1 but keep the very frame 2 object that the
    // sprite shows.
    EXPECT_EQ(frameCache().find("2.png"), sprite->frame());

    frameCache().unloadSheet("a.plist");
    textureCache().remove(sprite->texture());
    frames();
    EXPECT_EQ(textureCache().find("a.png"), nullptr);
    EXPECT_EQ(sprite->texture()->size(), Size(8, 8));
}

TEST_F(Pictures, TheSheetLoadedLastHasASharedName)
{
    const auto heightOfFirst = [] { return frameCache().frame("1.png")->size().height; };
    frameCache().loadSheet(writeSheet("a", 4));
    frameCache().loadSheet(writeSheet("b", 5));
    EXPECT_EQ(heightOfFirst(), 5);
    // Loading "a" again puts its height of 4 back in front. Unloading it uncovers the frame of
    // "b", still loaded, with height 5.
    frameCache().loadSheet("a.plist");
    EXPECT_EQ(heightOfFirst(), 4);
    frameCache().unloadSheet("a.plist");
    EXPECT_EQ(heightOfFirst(), 5);
}

TEST_F(Pictures, ATrimmedAndRotatedFrameShowsUprightInItsFullSize)
{
    writePicture("s.png", sketch({"YYYY", "YBRY", "YWGY", "YKKY"}));
    // The upright 3 by 2 frame lies turned in the sheet as BR, WG, KK; turned back it reads RGK
    // over BWK. Centred in 5 by 4 it would start at (1, 1), and the offset moves it to (2, 2). The
    // black K pixels show as dots.
    frameCache().loadSheet(
        writeResource("s.plist", sheetOf(sheetEntry("f.png", "{{1,1},{3,2}}",
                                                    "<key>rotated</key><true/><key>offset</key><string>{1,1}</string>"
                                                    "<key>sourceSize</key><string>{5,4}</string>"))));
    auto* sprite = Sprite::createFromSheet("f.png");
    ASSERT_EQ(sprite->size(), Size(5, 4));
    sprite->setAnchor({0, 0});

    EXPECT_THAT(sketchOf(*sprite, {5, 4}), ElementsAre("..RG.", "..BW.", ".....", "....."));
    // Flipping mirrors the whole 5 by 4 area, so the empty margin changes sides along with the
    // picture.
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    EXPECT_THAT(sketchOf(*sprite, {5, 4}), ElementsAre(".....", ".....", ".WB..", ".GR.."));
}

TEST_F(Pictures, EveryAsynchronousRequestIsAnsweredOnceInOrderOnTheMainThread)
{
    writePicture("a.png", Image(3, 2, kRed));
    writeResource("bad.png", "no picture");
    for (const bool inBackground : {false, true}) {
        // Without this the second round would find "a.png" already loaded.
        textureCache().clear();
        textureCache().setDecodesInBackground(inBackground);
        std::vector<Texture*> answers;
        for (const char* path : {"a.png", "none.png", "bad.png", "a.png"}) {
            textureCache().loadAsync(path, [&, mainThread = std::this_thread::get_id()](Texture* texture) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                answers.push_back(texture);
            });
        }
        // No answer may arrive inside loadAsync itself, not even when decoding is not in the
        // background.
        EXPECT_THAT(answers, IsEmpty());

        while (answers.size() < 4)
            frames();
        // Two more frames give a second answer to the same request the chance to show up.
        frames(2);
        Texture* loaded = textureCache().find("a.png");
        ASSERT_NE(loaded, nullptr);
        EXPECT_THAT(answers, ElementsAre(loaded, nullptr, nullptr, loaded));
    }
    textureCache().setDecodesInBackground(false);
}

TEST_F(Pictures, AnAnimationKeepsItsFramesAndLeavesTheLastShowing)
{
    auto* sprite = stage().add(Sprite::create());
    frameCache().loadSheet(writeSheet("a", 1));
    sprite->runAction(act::animate(frameCache().numbered(frameName), 0.5f));
    // From here on only the running animation can keep the frames alive.
    frameCache().unloadSheet("a.plist");

    std::vector<float> widths;
    // The samples fall at 0.25, 0.75, 1.25 and 2.25 seconds. At 0.5 seconds a frame the animation
    // ends at 1.5, so the last one sees what remains showing.
    for (const float wait : {0.25f, 0.5f, 0.5f, 1.0f}) {
        seconds(wait);
        widths.push_back(sprite->width());
    }
    EXPECT_THAT(widths, ElementsAre(1, 2, 3, 3));
    EXPECT_EQ(sprite->actionCount(), 0);
    EXPECT_THAT(files::missing(), IsEmpty());
}

TEST_F(Pictures, ProgressStaysBetweenEmptyAndFull)
{
    auto* bar = stage().add(ProgressBar::create(writePicture("bar.png", Image(4, 1)), std::nanf("")));
    EXPECT_EQ(bar->percentage(), 0);
    bar->setPercentage(20);
    bar->runAction(act::progressTo(1, 140));
    seconds(0.5f);
    // Halfway from 20 to 140 is 80. Had the target been limited to 100 at the start, it would be
    // 60.
    EXPECT_NEAR(bar->percentage(), 80, 3);
    seconds(1);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(Text, ALabelHasItsSizeAtOnceInAnyFont)
{
    auto* label = Label::create("汉字汉", 20);
    EXPECT_EQ(label->size(), Size(60, 24));
    label->setFont("Arail");
    label->setText("汉字\n汉");
    // Two lines of 24 make 48, and the wider one holds two characters of 20.
    EXPECT_EQ(label->size(), Size(40, 48));
    EXPECT_EQ(Font::named("Arail").width("汉字", 20), 40);
    label->setText("");
    EXPECT_EQ(label->size(), Size());
    EXPECT_THAT(files::missing(), IsEmpty());
}

TEST_F(Text, LinesBreakToFitTheBox)
{
    const auto lines = [](std::string_view text, Size box) {
        return linesOf(layOutText(text, Font::named(), 20, {box}));
    };
    // A box height of 0 sets no limit, and the spaces at the break belong to neither line.
    EXPECT_THAT(lines("one two  three", {85, 0}), ElementsAre(U"one two", U"three"));
    EXPECT_THAT(lines("一二三四五", {60, 0}), ElementsAre(U"一二三", U"四五"));
    // A full stop may not begin a line, so the character before it moves down with it.
    EXPECT_THAT(lines("一二三。五", {60, 0}), ElementsAre(U"一二", U"三。五"));
    // Even a box narrower than one character gets one on each line.
    EXPECT_THAT(lines("abc", {1, 0}), ElementsAre(U"a", U"b", U"c"));
    // Two lines need 48 of the 50; a third would need 72, so the last character is left out.
    EXPECT_THAT(lines("一二三四五", {40, 50}), ElementsAre(U"一二", U"三四"));
}

TEST_F(Text, AlignmentPlacesTheLinesInTheBox)
{
    const auto pen = [](Align align, VerticalAlign vertical) {
        return layOutText("汉", Font::named(), 20, {{100, 64}, align, vertical}).characters.at(0).pen;
    };
    const Vec2 topLeft = pen(Align::Left, VerticalAlign::Top);
    EXPECT_EQ(topLeft.x, 0);
    EXPECT_EQ(pen(Align::Center, VerticalAlign::Center) - topLeft, Vec2(40, -20));
    EXPECT_EQ(pen(Align::Right, VerticalAlign::Bottom) - topLeft, Vec2(80, -40));
}

TEST_F(Text, AnyBytesAtAnySizeCanBeDrawn)
{
    // Each byte that fits no valid sequence becomes one replacement character, so the cut-off pair
    // \xe6\xb1 gives two, while the four bytes of the emoji give one character.
    EXPECT_THAT(linesOf(layOutText("a\xe6\xb1z\xc0\x80\xf0\x9f\x98\x80\xe6", Font::named(), 20)),
                ElementsAre(U"a\ufffd\ufffdz\ufffd\ufffd\U0001f600\ufffd"));

    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    for (const float size : {-5.0f, 0.2f, 18.0f, 1e9f, std::nanf("")}) {
        Renderer renderer({1280, 720});
        Label::create(everyByte, size, kWhite, {.size = {300, 0}})->visit(renderer, {});
        // For the other sizes it is enough that laying out and drawing come to an end.
        EXPECT_TRUE(size != 18 || renderer.drawCalls() == 1);
    }
}

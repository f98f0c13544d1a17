// The application that the host's tests drive: a form that writes what happens to it into a status line.

#include "device/Settings.h"
#include "engine/Application.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"

#include <fmt/format.h>

#include <future>
#include <thread>

namespace engine {
namespace {

// The tags by which a test can find the status line, the name field and the buttons. The values
// count up from 1, so a new tag belongs at the end: one put in between would shift those after it.
enum Tag { kStatus = 1, kName, kSend, kSlow, kExit, kFail, kGrow };

class Form : public ColorLayer, public EditBoxDelegate, public TableViewDataSource {
public:
    Form() : ColorLayer({40, 60, 80})
    {
        // Before anything has happened the status line shows the channel from the settings, so a
        // test can read there whether the setting arrived.
        status_ = add(Label::create("channel " + device::settings::get("channel"), 28), 0, kStatus);
        status_->setPosition({640, 650});

        name_ = add(EditBox::create({300, 50}, NineSlice::create("commFrame/input.png")), 0, kName);
        name_->setPosition({400, 500});
        name_->setPlaceholder("Name");
        name_->setFontColor(kOrange);
        name_->setDelegate(this);

        addButton("Send", kSend, 400, [this] { show("sent " + name_->text()); });
        addButton("Slow", kSlow, 300, [this] { answerSlowly(); });
        addButton("Exit", kExit, 200, [] { director().end(); });
        addButton("Fail", kFail, 100, [this] { fail(); });
        addButton("Grow", kGrow, 0, [this] { add(Label::create("grown", 20))->setPosition({700, 50}); });
        // The form itself supplies the rows: 50 of them, 50 high, make 2500 in a view of 400, so
        // about eight are visible at a time and the rest need scrolling.
        add(TableView::create(this, {200, 400}))->setPosition({900, 100});
        setBackKeyEnabled(true);
    }

    void show(std::string_view status) { status_->setText(status); }

    void keyBackClicked() override { show("back pressed"); }
    void editBoxEditingDidBegin(EditBox&) override { show("editing"); }
    void editBoxReturn(EditBox& box) override { show("entered " + box.text()); }

    int numberOfCellsInTableView(TableView&) override { return 50; }
    Size tableCellSizeForIndex(TableView&, int) override { return {200, 50}; }
    // A label is added on every call, so this relies on getting a cell without content of its own.
    TableViewCell* tableCellAtIndex(TableView& table, int index) override
    {
        TableViewCell* cell = table.blankCell();
        cell->add(Label::create(fmt::format("Row {}.", index), 24))->setPosition({100, 25});
        return cell;
    }

private:
    // Each button gets a menu to itself. The tag is on the item, not on the menu around it, so a
    // search by tag finds the part that takes the tap.
    void addButton(std::string_view caption, int tag, float y, MenuCallback onTap)
    {
        MenuItem* item = MenuItemImage::create("commBtn/btn2_n.png", "commBtn/btn2_s.png", std::move(onTap));
        item->setTag(tag);
        item->add(Label::create(caption, 22, kBlack))->setPosition(item->center());
        add(Menu::create({item}))->setPosition({400, y});
    }

    // As a failing script and a missing picture would.
    void fail()
    {
        log("[er] lua: conf/form.lua:1: attempt to call a nil value");
        add(Sprite::create("form/missing.png"));
    }

    // Like a server, it takes real time: more than fixed-step frames need to pass 30 s.
    void answerSlowly()
    {
        // The wait runs on a thread of its own, so the form keeps drawing and taking input. The
        // label is not touched from that thread: the change is posted to the scheduler.
        server_ = std::async(std::launch::async, [this] {
            std::this_thread::sleep_for(std::chrono::seconds(4));
            scheduler().post([this] { show("answered"); });
        });
    }

    Label* status_;
    EditBox* name_;
    // Kept as a member because a future from std::async waits for its task when it is destroyed.
    // Dropped at once, it would hold up the tap for the full four seconds; a second tap during the
    // wait does block until the first is done.
    std::future<void> server_;
};

class FormApp : public Application {
public:
    bool launch() override
    {
        director().setDesignSize({1280, 720});
        Scene* scene = Scene::create();
        // The form is kept before the scene runs, since the background and foreground calls use it
        // unchecked and so must come after launch.
        form_ = scene->add(make<Form>());
        director().runScene(scene);
        return true;
    }

    void enterBackground() override { form_->show("in background"); }
    void enterForeground() override { form_->show("in foreground"); }

private:
    Form* form_ = nullptr;
};

} // namespace

// Stands outside the unnamed namespace so that other files can link to it; the form and the
// application class stay private to this one.
std::unique_ptr<Application> createApplication()
{
    return std::make_unique<FormApp>();
}

} // namespace engine

#pragma once

// The box that the server offers after login: the first day's gift, or a box of the seven-day series with a slot for
// each day, ticked for the days logged in. Its button receives the box; the server's answer closes it.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine
namespace vx {
class rsp_receivebox;
}

class DialogFqmm : public ui::Modal {
public:
    // The first day's gift; every other id is a box of the seven-day series.
    static constexpr int kFirstDayBox = 60080001;
    // Where it lies on the main scene.
    static constexpr int kTag = 80000;
    static constexpr int kZ = 3000;

    explicit DialogFqmm(int boxId);
    ~DialogFqmm() override;
    static DialogFqmm* create(int boxId);
    // On the main scene, where the game shows it after login.
    static DialogFqmm* open(ui::Parent mainScene, int boxId);
    bool initSelf();

    int boxId() const { return boxId_; }

private:
    void initFirstDay();
    void initSevenDay();
    void setArticles();
    void addButton(engine::MenuItem& button, engine::Vec2 at);

    void menuCallback(const engine::MenuItem& sender);
    void onReceiveBoxCallBack(const vx::rsp_receivebox& answer);
    void doAnimate();

    int boxId_;
    engine::Sprite* frame_ = nullptr;
    int days_ = 0;
    engine::Size window_;
};

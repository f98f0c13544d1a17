#pragma once

// The tags by which scenes, and the fixed layers in them, are found.

namespace engine {
class Node;
}

namespace tags {

inline constexpr int kMainScene = 1100000;
inline constexpr int kFightScene = 1100006;
inline constexpr int kMapChangeScene = 1100011;
inline constexpr int kLoadingScene = 1100012;

// A scene's only child.
inline constexpr int kMainLayer = 1000001;

// Children of the main layer.
inline constexpr int kWaitDialog = 1000002;
inline constexpr int kTips = 1000003;
inline constexpr int kGuideLayer = 1110009;

} // namespace tags

// The main layer of the running scene, or null.
engine::Node* runningMainLayer();

// The main scene names its child that holds the open dialogs. Both answers are null once that is gone.
void setDialogLayer(engine::Node* layer);
engine::Node* dialogLayer();
// The main scene's main layer, even while another scene is pushed over it.
engine::Node* mainSceneLayer();

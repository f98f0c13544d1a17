#pragma once

// What the scenes and screens ask of the application object, which lies above them: the design scale, the game
// clock, the main scene's place, the game server's connection, the way back to the login and the update layer.

namespace engine {
class Node;
}
class SceneLogin;
class SceneMain;

class AppServices {
public:
    // Null while there is no application.
    static AppServices* get();
    static void install(AppServices* services);

    virtual float getDesignScaleX() const = 0;
    virtual float getDesignScaleY() const = 0;

    virtual void setSystemTime(int serverTime) = 0;
    virtual void addSystemTime(float seconds) = 0;
    virtual int getSystemTime() const = 0;

    virtual SceneMain* getMainScene() const = 0;
    virtual void setMainScene(SceneMain* scene) = 0;

    virtual void connectGameServer(int serverId) = 0;
    // Ends the session for a login scene without logo, update check or form.
    virtual SceneLogin& backToChannelLogin() = 0;
    // Ends the role, and the managers that serve one role, when the main scene is left for good.
    virtual void endRole() = 0;
    // The layer that checks for and fetches a resource update.
    virtual engine::Node* createUpdateLayer() = 0;

protected:
    ~AppServices() = default;
};

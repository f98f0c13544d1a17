#pragma once

// The overlay of the chess map. It also keeps the player's posts: small jobs that are done one after the other.

#include "deputy/VXDeputyBase.h"
#include "gamebase/Articles.h"
#include "gamebase/Handlers.h"

#include <unordered_map>

namespace vx {
class obj_myqhmjpost;
class obj_qhmj_collect;
class obj_qhmj_killmonster;
class obj_qhmj_question;
class rsp_qhmj_mypost;
class rsp_qhmj_opt;
} // namespace vx

struct VXQhmjObjPost {
    struct Question {
        int id;
        std::string title;
        std::vector<std::string> options;
    };
    struct Kill {
        int id;
        std::string npcTip;
    };
    struct Collect {
        int id;
        std::string npcTip;
        articleItem wanted;
    };

    void setQuestion(const vx::obj_qhmj_question& record);
    void setKill(const vx::obj_qhmj_killmonster& record);
    void setCollect(const vx::obj_qhmj_collect& record);

    int postId = 0;
    int status = 0;   // a vx::QHMJ_STATUS
    int postType = 0; // a vx::QHMJ_TYPE
    std::optional<Question> question;
    std::optional<Kill> kill;
    std::optional<Collect> collect;
};

class VXDeputyChess : public VXDeputyBase {
public:
    // Leaves a field of the request out.
    static constexpr int kUnset = -1;

    explicit VXDeputyChess(e_Deputy_Type type);
    static VXDeputyChess* create(e_Deputy_Type type) { return createAs<VXDeputyChess>(type); }
    // Null on any other map.
    static VXDeputyChess* current() { return dynamic_cast<VXDeputyChess*>(VXDeputyBase::current()); }

    // In the order of their arrival. The pointers are valid until the next post comes, and null when there is none.
    const std::vector<VXQhmjObjPost>& getPosts() const { return posts_; }
    const VXQhmjObjPost* getObjPostById(int postId) const;
    // The last before the first that has not been reached.
    const VXQhmjObjPost* getCurrentPost() const;
    void setPost(const vx::obj_myqhmjpost& record);

    static void sendReqQhmjOpt(int postId, int opt, int questionSelect);
    // The observers get each vx::rsp_qhmj_opt.
    Subscription appendObserver(Observer<vx::rsp_qhmj_opt> delegate) { return observers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void rspQhmjMyPost(const vx::rsp_qhmj_mypost& notice);
    void rspQhmjOpt(const vx::rsp_qhmj_opt& answer);

    std::vector<VXQhmjObjPost> posts_;
    // Where each post stands in `posts_`.
    std::unordered_map<int, std::size_t> postPositions_;
    ObserverList<vx::rsp_qhmj_opt> observers_;
    Handlers handlers_;
};

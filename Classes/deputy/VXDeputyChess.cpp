#include "deputy/VXDeputyChess.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_qhmj.pb.h"

void VXQhmjObjPost::setQuestion(const vx::obj_qhmj_question& record)
{
    question = Question{record.questionid(), record.questiontitle(), {record.opt().begin(), record.opt().end()}};
}

void VXQhmjObjPost::setKill(const vx::obj_qhmj_killmonster& record)
{
    kill = Kill{record.killmonsterid(), record.npctip()};
}

void VXQhmjObjPost::setCollect(const vx::obj_qhmj_collect& record)
{
    collect = Collect{record.collectid(), record.npctip(), {record.articlesid(), record.articlescount()}};
}

VXDeputyChess::VXDeputyChess(e_Deputy_Type type) : VXDeputyBase(type)
{
    handlers_.on(this, &VXDeputyChess::rspQhmjMyPost);
    handlers_.on(this, &VXDeputyChess::rspQhmjOpt);
}

const VXQhmjObjPost* VXDeputyChess::getObjPostById(int postId) const
{
    const auto found = postPositions_.find(postId);
    return found == postPositions_.end() ? nullptr : &posts_[found->second];
}

const VXQhmjObjPost* VXDeputyChess::getCurrentPost() const
{
    const auto unreached = std::ranges::find(posts_, int{vx::QHMJ_STATUS_UNREACHED}, &VXQhmjObjPost::status);
    return unreached == posts_.begin() ? nullptr : &*std::prev(unreached);
}

void VXDeputyChess::setPost(const vx::obj_myqhmjpost& record)
{
    const auto [found, isNew] = postPositions_.try_emplace(record.postid(), posts_.size());
    VXQhmjObjPost& post = isNew ? posts_.emplace_back() : posts_[found->second];
    post.postId = record.postid();
    post.status = record.status();
    if (record.has_posttype())
        post.postType = record.posttype();
    if (record.has_question())
        post.setQuestion(record.question());
    if (record.has_killmonster())
        post.setKill(record.killmonster());
    if (record.has_collect())
        post.setCollect(record.collect());
}

void VXDeputyChess::sendReqQhmjOpt(int postId, int opt, int questionSelect)
{
    auto request = ownRequest<vx::req_qhmj_opt>();
    request.set_postid(postId);
    if (opt != kUnset)
        request.set_opt(opt);
    if (questionSelect != kUnset)
        request.set_questionselect(questionSelect);
    send(request);
}

void VXDeputyChess::rspQhmjMyPost(const vx::rsp_qhmj_mypost& notice)
{
    for (const auto& record : notice.mypost())
        setPost(record);
}

void VXDeputyChess::rspQhmjOpt(const vx::rsp_qhmj_opt& answer)
{
    for (const auto& record : answer.qhmjpost())
        setPost(record);
    observers_.notify(answer);
}

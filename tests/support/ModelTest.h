#pragma once

// The model with nothing around it: an empty package, a data folder of its own, a fixed clock, and a hub that records
// what is sent instead of connecting.

#include "gamebase/VXGameMgr.h"
#include "support/FakeScreens.h"

#include <gtest/gtest.h>

#include <filesystem>

class ModelTest : public testing::Test {
protected:
    static constexpr int kNow = 1'700'000'000;

    ModelTest();
    ~ModelTest() override;

    void package(const std::string& name, std::string_view content);
    void receive(const google::protobuf::MessageLite& message) { hub_->dispatch(message); }

    template <class Request>
    Request lastSent() const
    {
        Request request;
        EXPECT_TRUE(request.ParseFromString(hub_->lastSent.at(request.GetTypeName())));
        return request;
    }

    FakeScreens shown;

private:
    struct RecordingHub : VXGameMgr {
        bool sendMessage(KeyMode keyMode, bool withDigest, MessageList messages) override;
        std::map<std::string, std::string> lastSent;
    };

    std::filesystem::path root_;
    std::unique_ptr<RecordingHub> hub_;
};

#pragma once

// A part of the stand-in's behaviour. Each file of features/ defines one, and so registers it:
//
//     const Feature feature([](Server& server) { server.answerWith<vx::req_buff, vx::rsp_buff>("buffs/table"); });

#include "server/Server.h"

namespace sandbox {

class Feature {
public:
    using SetUp = void (*)(Server&);

    explicit Feature(SetUp setUp) { all().push_back(setUp); }

    static std::vector<SetUp>& all()
    {
        static std::vector<SetUp> features;
        return features;
    }
};

} // namespace sandbox

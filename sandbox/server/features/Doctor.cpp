// What the doctor asks for a healing.

#include "proto/msg_doctor.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

const Feature feature([](Server& server) { server.answerWith<vx::req_my_doctor, vx::rsp_my_doctor>("doctor/offer"); });

} // namespace
} // namespace sandbox

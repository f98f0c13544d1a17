/*
 * Registers the button data module through a constant with static lifetime.
 */
#include "logic/activity/VXGameButtonOperate.h"

namespace {
const RegisterDataModule<VXGameButtonOperate> kPrototype;
}

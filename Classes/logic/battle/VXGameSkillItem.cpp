/*
 * Copies one sex's effect record into a plain struct, flattening its three nested sound messages.
 */
#include "logic/battle/VXGameSkillItem.h"

#include "proto/obj_skill.pb.h"

VXGameSkillEffect::VXGameSkillEffect(const vx::obj_skill_effect& record)
    : distance(record.distance()), effectId(record.effectid()), effectFrameCount(record.effectframenum()),
      tracerFrameCount(record.tracersframenum()), tracerEffectId(record.tracerseffectid()), tracerId(record.tracersid())
{
    // A sound message that is not set reads as its default values, so no presence test is needed.
    setSkillSound(record.skillsound().sound(), record.skillsound().delaytime());
    setEffectSound(record.effectsound().sound(), record.effectsound().delaytime());
    setTracerSound(record.tracerssound().sound(), record.tracerssound().delaytime());
}

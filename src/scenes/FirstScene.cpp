// FirstScene: a first scene, or the reason a game cannot start.
#include "pinewhistle/scenes/FirstScene.h"

namespace pinewhistle {

FirstScene FirstScene::Refuse(std::string reason)
{
    FirstScene refused;
    refused.refusal = std::move(reason);
    return refused;
}

const std::string& FirstScene::GetReason() const
{
    static const std::string none;
    return refusal ? *refusal : none;
}

} // namespace pinewhistle

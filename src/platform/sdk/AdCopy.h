// AdCopy: the few words the simulated ad network prints on its overlay and banner, in the
// language the toolkit's dictionary is set to (English when it is one the network lacks). They
// belong to the network, not to the game's translation table.
#pragma once

#include <string>
#include <string_view>

namespace sdk::AdCopy {

// "ad", "sponsored", "sponsored_video", "reward_in" ({0}: seconds), "reward_granted",
// "learn_more", "banner_title", "banner_text"; an unknown key reads as itself.
std::string Text(std::string_view key);
// Text(key) with "{0}" replaced.
std::string Format(std::string_view key, std::string_view argument);

}  // namespace sdk::AdCopy

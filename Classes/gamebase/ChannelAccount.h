#pragma once

#include <string_view>

// Takes over what the channel's SDK says of a login, "user name|nickname". An empty part changes nothing.
void adoptChannelAccount(std::string_view accountText);

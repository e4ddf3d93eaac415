// Where the score client and the local score server meet by default: host, port, paths and
// the name of the shared key file. Both the game and server/ include this one header.
#pragma once

#include <string_view>

namespace game::score {

inline constexpr std::string_view kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 8631;
inline constexpr std::string_view kDefaultServerUrl = "http://127.0.0.1:8631";

// Settings store keys.
inline constexpr std::string_view kServerUrlSetting = "ServerURL";
inline constexpr std::string_view kSecretKeySetting = "secretKey";
inline constexpr std::string_view kPlayerIdSetting = "PlayerID";

// The shared key lives in this file of the data directory (9 digits, made on first use), so
// the game and a server started on the same data directory agree without a key in the code.
inline constexpr std::string_view kKeyFileName = "score_key";
inline constexpr std::string_view kDatabaseFileName = "scores.sqlite";

// Request paths on the score server.
inline constexpr std::string_view kNamePath = "/api/games/Pomerin/getname.php";
inline constexpr std::string_view kBoardPath = "/api/games/Pomerin/display.php";
inline constexpr std::string_view kPostPath = "/api/games/Pomerin/addscore.php";

inline constexpr int kBoardRows = 99;  // pairs shown on the board

}  // namespace game::score

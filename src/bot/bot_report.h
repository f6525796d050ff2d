// Bot reports: one JSON record per run and the summary over many runs.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bot/bot_player.h"

namespace pel::bot {

nlohmann::json RunToJson(const BotRunRecord& run);
BotRunRecord RunFromJson(const nlohmann::json& j);

/// Median, spread of islands reached and final score, and per building kind its share of the
/// placements and its mean score.
nlohmann::json Summary(const std::vector<BotRunRecord>& runs);
/// The summary as a few lines of text (a Markdown table for the kinds).
std::string SummaryText(const nlohmann::json& summary);

}  // namespace pel::bot

// The manifest lists every file once, the splash's preload list first and in order, and every
// picture the game builds a name for.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tests/tools/assetgen/asset_manifest.h"

namespace stackvale::test {
namespace {

// Both ends are included and the numbers are not padded: ("deco/cloud_", 1, 4) gives
// deco/cloud_1.png to deco/cloud_4.png in rising order. With from above to the list is empty. The
// suffix replaces ".png" as a whole, so "_sel.png" gives names such as btn_color_0_sel.png.
std::vector<std::string> range(const std::string& prefix, int from, int to,
                               const std::string& suffix = ".png") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        std::string name = prefix;
        name += std::to_string(i);
        name += suffix;
        out.push_back(name);
    }
    return out;
}

// Keeps the order of both lists, which the preload comparison relies on. A braced list of literals
// works as the second argument because it becomes a temporary vector. The two arguments must be
// different vectors, since insert may not read from the vector it grows.
void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The splash's list, written out from its rules.
std::vector<std::string> expectedPreload() {
    // The order of the blocks below counts as much as their content, because the order test
    // compares index by index. A name added in the middle moves every name after it.
    std::vector<std::string> p;
    // The theme is the outer loop, so the four pictures of theme 1 come before the first of theme
    // 2: 6 x 4 = 24 names.
    for (int t = 1; t <= 6; ++t) {
        for (const char* f : {"first_bg", "preview", "parallax_1", "parallax_2"}) {
            p.push_back("theme_" + std::to_string(t) + "/" + f + ".png");
        }
    }
    // 11 towers with 8 pictures each add 88 names, 112 so far.
    for (int t = 1; t <= 11; ++t) {
        for (const char* f : {"icon", "block_4_4", "block_5_4", "block_6_4", "block_7_4",
                              "block_8_4", "block_ground", "tower_iso"}) {
            p.push_back("tower_" + std::to_string(t) + "/" + f + ".png");
        }
    }
    append(p, {"deco/air_balloon_1.png", "deco/air_balloon_2.png", "deco/aircraft_1.png",
               "deco/astronaut_1.png"});
    // Counted names stand between spelled-out ones because the list follows the splash order and
    // is not grouped by how a name is built.
    append(p, range("deco/aurora_", 1, 6));
    append(p, range("deco/cloud_", 1, 4));
    append(p, {"deco/spaceship_1.png", "deco/ufo_1.png"});
    append(p, range("deco/stars_bg_", 1, 4));
    append(p, range("deco/stars_twinkle_", 1, 4));
    append(p, range("deco/galaxy_", 1, 4));
    // These strings are parts of file names and must match the manifest letter for letter,
    // "mecury" included.
    for (const char* n :
         {"the_moon", "jupiter", "mars", "mecury", "neptune", "saturn", "uranus", "venus"}) {
        p.push_back(std::string("deco/ss_") + n + ".png");
    }
    for (const char* n : {"body", "gear", "hand_left", "hand_right", "rope"}) {
        p.push_back(std::string("clamp/clamp_") + n + ".png");
    }
    append(p, {"daily_rewards/btn_dr_claim.png", "daily_rewards/daily_rewards_panel.png",
               "daily_rewards/dr_check.png", "daily_rewards/dr_check_overlay.png"});
    append(p, range("daily_rewards/dr_day", 1, 7));
    // These 33 names take the running total from 164 to 197.
    for (const char* n : {"best_score_holder",
                          "btn_claim",
                          "btn_close",
                          "btn_coin_placeholder",
                          "btn_coin_placeholder_icon",
                          "btn_confirm",
                          "btn_continue",
                          "btn_double",
                          "btn_free_coin",
                          "btn_lucky_spin",
                          "btn_setting",
                          "btn_setting_back",
                          "btn_setting_home",
                          "btn_setting_music_off",
                          "btn_setting_music_on",
                          "btn_setting_sound_off",
                          "btn_setting_sound_on",
                          "btn_slow",
                          "btn_target",
                          "coin_flight",
                          "cup",
                          "danger_countdown",
                          "danger_title",
                          "exclamation",
                          "light",
                          "loading_indicator",
                          "ls_screen_btn_free",
                          "ls_screen_in",
                          "ls_screen_out",
                          "ls_screen_title",
                          "panel_free_coin",
                          "panel_game_over",
                          "panel_score_reward"}) {
        p.push_back(std::string("hub/") + n + ".png");
    }
    for (const char* n : {"btn_buy_tower",       "btn_main_menu_exit", "btn_main_menu_leaderboard",
                          "btn_main_menu_mail",  "btn_main_menu_more", "btn_main_menu_rate",
                          "btn_main_menu_theme", "btn_start",          "btn_theme_popup_ok",
                          "btn_tower_back",      "btn_tower_next",     "finger",
                          "progress_bar_in",     "progress_bar_out",   "slow_down_popup",
                          "tower_locked",        "tower_place_holder", "twinkle",
                          "smook_left",          "smook_right"}) {
        p.push_back(std::string(n) + ".png");
    }
    // The second number starts at 0: birds/frame_1_0.png to birds/frame_1_3.png, then the same for
    // 2, 3 and 4, 16 names in all.
    for (int b = 1; b <= 4; ++b) {
        append(p, range("birds/frame_" + std::to_string(b) + "_", 0, 3));
    }
    for (const char* n : {"map_top", "building_count_placeholder", "population_placeholder",
                          "common_map_placeholder", "map_bottom"}) {
        p.push_back(std::string(n) + ".png");
    }
    for (const char* n :
         {"grass_3", "grass_top_left", "grass_top_right", "grass_top", "grass_bottom_left",
          "grass_left", "grass_bottom_right", "grass_right", "grass_bottom"}) {
        p.push_back(std::string("map_tiled/") + n + ".png");
    }
    // The last seven names bring the total to 254, the size the order test asserts.
    append(p, {"panel_common_normal.png", "paper.png", "panel_common_papel.png",
               "panel_build_finish_popup.png", "htp_1.png", "htp_2.png", "htp_3.png"});
    return p;
}

// Puts the paths of all kinds into one set, so pictures, sounds and fonts are looked up alike. A
// set folds repeats together, which is why the test for duplicates walks the raw entries instead.
std::set<std::string> listedPaths() {
    std::set<std::string> paths;
    for (const ManifestEntry& e : readManifest()) {
        paths.insert(e.path);
    }
    return paths;
}

TEST(AssetManifestTest, ListsEveryFileOnce) {
    std::vector<ManifestEntry> entries = readManifest();
    // A manifest that cannot be opened reads as an empty list, and the loop below would then pass
    // without checking a thing. The floor of 400 rules that out.
    ASSERT_GT(entries.size(), 400u);
    std::set<std::string> seen;
    for (const ManifestEntry& e : entries) {
        // insert reports false in second when the path is already in the set, so the second and
        // later lines for one path fail, each with its name.
        EXPECT_TRUE(seen.insert(e.path).second) << e.path;
    }
}

TEST(AssetManifestTest, PreloadListComesFirstInTheSplashOrder) {
    std::vector<std::string> expected = expectedPreload();
    // This checks the list written out above, not the manifest: 24 theme and 88 tower names plus
    // 142 others. A name dropped there by mistake shows here rather than as a long run of
    // mismatches.
    ASSERT_EQ(expected.size(), 254u);
    // Only picture lines are numbered. The filter keeps manifest order, so a sound or font line
    // between two pictures does not shift the comparison.
    std::vector<ManifestEntry> pictures = entriesOfKind("png");
    // Must hold before the loop, which indexes pictures without a bounds check.
    ASSERT_GE(pictures.size(), expected.size());
    // Pictures after the first 254 may come in any order. One missing picture shifts all that
    // follow, so the lowest failing index is the one to look at.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pictures[i].path, expected[i]) << i;
    }
}

TEST(AssetManifestTest, ListsEveryPictureTheGameBuildsANameFor) {
    // Names may repeat those of the preload list, as the aurora pictures do; each one is looked up
    // on its own, so overlap does no harm.
    std::vector<std::string> names;
    // Sky and HUD names built from counters and tables.
    append(names, range("deco/aurora_", 1, 6));
    append(names, range("deco/cloud_", 1, 3));
    append(names,
           {"hub/bottom_bar_center.png", "hub/bottom_bar_left.png", "hub/bottom_bar_right.png",
            "hub/btn_setting_top.png", "hub/bottom_bar_button_placeholder.png",
            "splash_progress_bar_out.png", "splash_progress_bar_in.png",
            "diamond_scale_progress_bar_in.png", "tower_building_progress.png",
            "tower_building_progress_bottom.png", "tower_building_progress_top.png",
            "icon_population.png", "icon_tower_floor.png", "population_placeholder.png"});
    // Menu and city.
    append(names, {"stackvale_logo.png",
                   "btn_main_menu_setting.png",
                   "btn_htp.png",
                   "btn_build_city.png",
                   "btn_quick_game.png",
                   "confirm_popup_panel.png",
                   "btn_confirm_yes.png",
                   "btn_confirm_no.png",
                   "map_background.png",
                   "diamond_map_placeholder.png",
                   "income_map_placeholder.png",
                   "btn_add_tower.png",
                   "btn_add_to_city.png",
                   "btn_build_tower.png",
                   "btn_unlock_tower.png",
                   "btn_destroy_building.png",
                   "btn_close_popup_2.png",
                   "map_tiled/rock_bottom.png",
                   "map_tiled/rock_bottom_right.png",
                   "map_tiled/rock_right.png"});
    // Service screens.
    const std::string gui = "tov_service/gui/";
    append(names, {"tov_service/orvane_studio_logo_color.png", "tov_service/player_record_icon.png",
                   "tov_service/loading_cyan.png", "tov_service/btn_back.png",
                   "tov_service/default_avatar.png"});
    for (const char* n :
         {"account_setting_popup_bg", "alert_bg", "avatar_box", "avatar_preview_box", "btn_edit",
          "btn_green", "btn_red", "btn_leaderboard", "btn_leaderboard_bg", "btn_leaderboard_left",
          "btn_leaderboard_right", "btn_part_bg", "btn_part_bg_sel", "leaderboard_cell",
          "leaderboard_cell_mine", "part_scroll_bg", "self_record_cell_2", "textfield_bg"}) {
        names.push_back(gui + n + ".png");
    }
    append(names, range(gui + "rank_", 1, 3));
    append(names, range(gui + "btn_color_", 0, 7));
    append(names, range(gui + "btn_color_", 0, 7, "_sel.png"));
    // Each tab needs a plain picture and a "_sel" one, 12 names for the six tabs.
    for (const char* tab : {"hair", "body", "brow", "eye", "mouth", "clothes"}) {
        names.push_back(gui + "btn_part_" + tab + ".png");
        names.push_back(gui + "btn_part_" + tab + "_sel.png");
    }
    // The flag names come from the country list itself, so a code added there needs a flag picture
    // without a change to this test.
    std::ifstream codes(std::string(STACKVALE_SOURCE_DIR) +
                        "/tools/player-service/country_codes.txt");
    std::string code;
    int flags = 0;
    // A line is used exactly as read, with no trimming: "US" becomes tov_service/flags/US.png, and
    // a trailing blank would end up in the name.
    while (std::getline(codes, code)) {
        if (code.empty() || code[0] == '#') {
            continue;
        }
        names.push_back("tov_service/flags/" + code + ".png");
        ++flags;
    }
    // A list that failed to open yields no lines, and the flags would drop out of the test
    // unnoticed.
    EXPECT_GT(flags, 0);
    const std::string avatar = "tov_service/avatar/256/";
    // Upper bounds are the last valid part, not the count: 0 to 15 is 16 hair pictures. The same
    // counts stand in partCounts of the player service test.
    append(names, range(avatar + "hair/", 0, 15));
    append(names, range(avatar + "body/", 0, 7));
    append(names, range(avatar + "brow/", 0, 7));
    append(names, range(avatar + "mouth/", 0, 9));
    append(names, range(avatar + "clothes/", 0, 16));
    // Eye pictures carry two numbers, both 0 to 7, as in eye/3_5.png, which makes 64 files.
    for (int part = 0; part < 8; ++part) {
        append(names, range(avatar + "eye/" + std::to_string(part) + "_", 0, 7));
    }
    // Sounds and fonts.
    append(names,
           {"sounds/sdf_drop.mp3", "sounds/sdf_diamond_double.mp3", "sounds/sdf_menu_click.mp3",
            "sounds/diamond_claim.mp3", "sounds/TownTheme.mp3", "sounds/build_tower_background.mp3",
            "fonts/BradBunR.ttf", "tov_service/RobotoBold.ttf", "tov_service/RobotoMedium.ttf",
            "tov_service/RobotoMediumItalic.ttf"});
    std::set<std::string> listed = listedPaths();
    for (const std::string& n : names) {
        // The check runs one way: each built name must be listed, but a listed file that no name
        // here matches is not reported.
        EXPECT_EQ(listed.count(n), 1u) << n;
    }
}

}  // namespace
}  // namespace stackvale::test

/*
 * Builds the path lists that the splash walks through, each one made on its first request and then
 * handed out by reference. The texture list is put together from loops for names that follow a
 * pattern and literal groups for the others, always by appending, so the order of the statements
 * is the order of loading. The splash also takes the list's size as the number of completions to
 * wait for, so adding or dropping a path needs no change to a counter there.
 */
#include "app/preload_list.h"

#include "catalogue/catalogue.h"

namespace {

/// "a_1.png" to "a_4.png" and the like.
void addNumbered(std::vector<std::string>& paths, const std::string& prefix, int first, int last) {
    // Both ends are included and the number isn't padded: "deco/aurora_" with 1 and 6 gives six
    // paths, "deco/aurora_1.png" to "deco/aurora_6.png". With first above last nothing is added.
    for (int i = first; i <= last; ++i) {
        paths.push_back(prefix + std::to_string(i) + ".png");
    }
}

// Appends group after group and returns the vector by value. The groups outside the tower loop
// come to 166 paths and a tower folder adds 8, so the 254 in the header goes with eleven folders:
// 166 + 11 × 8. Duplicates aren't filtered; a path listed twice would be requested twice.
std::vector<std::string> buildTextureList() {
    std::vector<std::string> paths;
    // Six themes with four pictures make 24 paths, from "theme_1/first_bg.png" to
    // "theme_6/parallax_2.png". The count is written here, so a seventh theme needs the bound
    // raised.
    for (int theme = 1; theme <= 6; ++theme) {
        const std::string folder = "theme_" + std::to_string(theme) + "/";
        for (const char* name :
             {"first_bg.png", "preview.png", "parallax_1.png", "parallax_2.png"}) {
            paths.push_back(folder + name);
        }
    }
    // A folder string from the catalogue is joined to the name as it is, so it must end with its
    // own slash, unlike the theme folders, which get theirs above. A new entry in towerFolders
    // brings in eight paths without a change here, so its folder needs all eight pictures.
    for (const std::string& folder : towerFolders) {
        for (const char* name :
             {"icon.png", "block_4_4.png", "block_5_4.png", "block_6_4.png", "block_7_4.png",
              "block_8_4.png", "block_ground.png", "tower_iso.png"}) {
            paths.push_back(folder + name);
        }
    }
    paths.insert(paths.end(), {"deco/air_balloon_1.png", "deco/air_balloon_2.png",
                               "deco/aircraft_1.png", "deco/astronaut_1.png"});
    addNumbered(paths, "deco/aurora_", 1, 6);
    addNumbered(paths, "deco/cloud_", 1, 4);
    paths.insert(paths.end(), {"deco/spaceship_1.png", "deco/ufo_1.png"});
    addNumbered(paths, "deco/stars_bg_", 1, 4);
    addNumbered(paths, "deco/stars_twinkle_", 1, 4);
    addNumbered(paths, "deco/galaxy_", 1, 4);
    // Names without a running number are spelled out. The string is the path the loader is asked
    // for, so its spelling, "ss_mecury.png" included, has to change together with the picture's
    // file.
    paths.insert(
        paths.end(),
        {"deco/ss_the_moon.png", "deco/ss_jupiter.png", "deco/ss_mars.png", "deco/ss_mecury.png",
         "deco/ss_neptune.png", "deco/ss_saturn.png", "deco/ss_uranus.png", "deco/ss_venus.png",
         "clamp/clamp_body.png", "clamp/clamp_gear.png", "clamp/clamp_hand_left.png",
         "clamp/clamp_hand_right.png", "clamp/clamp_rope.png", "daily_rewards/btn_dr_claim.png",
         "daily_rewards/daily_rewards_panel.png", "daily_rewards/dr_check.png",
         "daily_rewards/dr_check_overlay.png"});
    // No underscore before the number here: the seven paths run from "daily_rewards/dr_day1.png"
    // to "daily_rewards/dr_day7.png".
    addNumbered(paths, "daily_rewards/dr_day", 1, 7);
    paths.insert(paths.end(), {"hub/best_score_holder.png",
                               "hub/btn_claim.png",
                               "hub/btn_close.png",
                               "hub/btn_coin_placeholder.png",
                               "hub/btn_coin_placeholder_icon.png",
                               "hub/btn_confirm.png",
                               "hub/btn_continue.png",
                               "hub/btn_double.png",
                               "hub/btn_free_coin.png",
                               "hub/btn_lucky_spin.png",
                               "hub/btn_setting.png",
                               "hub/btn_setting_back.png",
                               "hub/btn_setting_home.png",
                               "hub/btn_setting_music_off.png",
                               "hub/btn_setting_music_on.png",
                               "hub/btn_setting_sound_off.png",
                               "hub/btn_setting_sound_on.png",
                               "hub/btn_slow.png",
                               "hub/btn_target.png",
                               "hub/coin_flight.png",
                               "hub/cup.png",
                               "hub/danger_countdown.png",
                               "hub/danger_title.png",
                               "hub/exclamation.png",
                               "hub/light.png",
                               "hub/loading_indicator.png",
                               "hub/ls_screen_btn_free.png",
                               "hub/ls_screen_in.png",
                               "hub/ls_screen_out.png",
                               "hub/ls_screen_title.png",
                               "hub/panel_free_coin.png",
                               "hub/panel_game_over.png",
                               "hub/panel_score_reward.png",
                               "btn_buy_tower.png",
                               "btn_main_menu_exit.png",
                               "btn_main_menu_leaderboard.png",
                               "btn_main_menu_mail.png",
                               "btn_main_menu_more.png",
                               "btn_main_menu_rate.png",
                               "btn_main_menu_theme.png",
                               "btn_start.png",
                               "btn_theme_popup_ok.png",
                               "btn_tower_back.png",
                               "btn_tower_next.png",
                               "finger.png",
                               "progress_bar_in.png",
                               "progress_bar_out.png",
                               "slow_down_popup.png",
                               "tower_locked.png",
                               "tower_place_holder.png",
                               "twinkle.png",
                               "smook_left.png",
                               "smook_right.png"});
    // Birds count from 1 but their frames from 0, so bird 2 gives "birds/frame_2_0.png" to
    // "birds/frame_2_3.png", and the four birds add 16 paths.
    for (int bird = 1; bird <= 4; ++bird) {
        addNumbered(paths, "birds/frame_" + std::to_string(bird) + "_", 0, 3);
    }
    paths.insert(paths.end(), {"map_top.png",
                               "building_count_placeholder.png",
                               "population_placeholder.png",
                               "common_map_placeholder.png",
                               "map_bottom.png",
                               "map_tiled/grass_3.png",
                               "map_tiled/grass_top_left.png",
                               "map_tiled/grass_top_right.png",
                               "map_tiled/grass_top.png",
                               "map_tiled/grass_bottom_left.png",
                               "map_tiled/grass_left.png",
                               "map_tiled/grass_bottom_right.png",
                               "map_tiled/grass_right.png",
                               "map_tiled/grass_bottom.png",
                               "panel_common_normal.png",
                               "paper.png",
                               "panel_common_papel.png",
                               "panel_build_finish_popup.png",
                               "htp_1.png",
                               "htp_2.png",
                               "htp_3.png"});
    return paths;
}

}  // namespace

// The local static is filled on the first call, which C++ does once even with several threads, and
// it lives until the program ends. The splash asks twice, for the size and for the loop, and gets
// the same vector, so the count and the requests can't disagree.
const std::vector<std::string>& texturePreloadList() {
    static const std::vector<std::string> paths = buildTextureList();
    return paths;
}

// The splash passes these to AudioEngine::preload(), while the tracks below go to
// preloadBackgroundMusic(), so the list a sound is in decides how it is loaded.
const std::vector<std::string>& soundEffectPreloadList() {
    static const std::vector<std::string> effects = {
        "sounds/sdf_drop.mp3", "sounds/sdf_diamond_double.mp3", "sounds/sdf_menu_click.mp3",
        "sounds/diamond_claim.mp3"};
    return effects;
}

const std::vector<std::string>& musicPreloadList() {
    static const std::vector<std::string> tracks = {"sounds/TownTheme.mp3",
                                                    "sounds/build_tower_background.mp3"};
    return tracks;
}

#include "app/screen_warm_up.h"

#include "city/city_map_container.h"
#include "engine/render/texture_cache.h"

const std::vector<std::string>& screenWarmUpPictures() {
    static const std::vector<std::string> pictures = {
        // main menu
        "stackvale_logo.png", "btn_quick_game.png", "btn_main_menu_setting.png", "btn_htp.png",
        "btn_build_city.png",
        // city map
        "map_background.png", "btn_add_tower.png", "income_map_placeholder.png",
        "diamond_map_placeholder.png", "map_tiled/rock_bottom.png", "map_tiled/rock_right.png",
        "map_tiled/rock_bottom_right.png",
        // what the service's screens show while they load, and their alerts
        "tov_service/loading_cyan.png", "tov_service/gui/alert_bg.png",
        "tov_service/gui/btn_red.png",
        // leaderboard
        "tov_service/btn_back.png", "tov_service/default_avatar.png",
        "tov_service/gui/btn_leaderboard_bg.png", "tov_service/gui/btn_leaderboard_left.png",
        "tov_service/gui/btn_leaderboard_right.png", "tov_service/gui/btn_leaderboard.png",
        "tov_service/gui/self_record_cell_2.png", "tov_service/gui/avatar_box.png",
        "tov_service/gui/btn_edit.png", "tov_service/gui/textfield_bg.png"};
    return pictures;
}

void warmUpScreens() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& picture : screenWarmUpPictures()) {
        if (cache->getTextureForKey(picture) == nullptr) {
            cache->addImageAsync(picture, nullptr);
        }
    }
    // The city's tiles and buildings are preloaded: one copy of their pixels, in one atlas.
    cache->packIntoAtlas(CityMapContainer::atlasPictures());
}

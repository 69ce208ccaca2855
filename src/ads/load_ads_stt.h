// Load state of one advert kind. The numbers are part of the contract: scenes compare with 2.
#pragma once

enum LOAD_ADS_STT {
    ADS_NOT_LOADED = 0,  // nothing loaded, no load under way; also the state right after a show
    ADS_LOADING = 1,     // a load was requested and its answer has not come
    ADS_LOADED = 2,      // an advert is ready to be shown
};

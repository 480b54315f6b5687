/*
 * Hands a forced flush on to the store's own SaveToDisk.
 */
#include "state/LocalDataManager.h"

void LocalDataManager::ForceSave() { playPrefes.SaveToDisk(true); }

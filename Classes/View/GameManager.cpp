/*
 * Creates the registry on first use and can put it back to its starting values; reset only forgets
 * the layer pointers and leaves the layers themselves untouched.
 */
#include "View/GameManager.h"

CGameManager* CGameManager::getInstance() {
    // Lives until the process ends; never released.
    static CGameManager* instance = new CGameManager();
    return instance;
}

void CGameManager::reset() {
    m_pGameLayer = nullptr;
    m_pLandLayer = nullptr;
    m_pUILayer = nullptr;
    m_pRoleLayer = nullptr;
    m_pMenuLayer = nullptr;
    m_pStore = nullptr;
    m_pFertilizer = nullptr;
    m_pFriendLayer = nullptr;
    m_userId = 1;
    m_bIsAbleReceive = false;
    m_bIsEffect = true;
    m_bIsGuide = false;
}

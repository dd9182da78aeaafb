#pragma once
// Process-wide registry of the main scene's long-lived layers. It holds plain
// references only: the scene graph owns the layers, and each layer clears its
// entry when it goes away where that can happen during a run.
#include "engine/Layer.h"
#include "engine/Ref.h"

class CGameLayer;
class CLandLayer;
class CRoleLayer;
class CMenuLayer;
class CStore;
class CFertilizer;
class CFriendLayer;

class CGameManager : public engine::Ref {
public:
    static CGameManager* getInstance();

    virtual CGameLayer* getGameLayer() const { return m_pGameLayer; }
    virtual void setGameLayer(CGameLayer* layer) { m_pGameLayer = layer; }
    virtual CLandLayer* getLandLayer() const { return m_pLandLayer; }
    virtual void setLandLayer(CLandLayer* layer) { m_pLandLayer = layer; }
    virtual engine::Layer* getUILayer() const { return m_pUILayer; }
    virtual void setUILayer(engine::Layer* layer) { m_pUILayer = layer; }
    virtual CRoleLayer* getRoleLayer() const { return m_pRoleLayer; }
    virtual void setRoleLayer(CRoleLayer* layer) { m_pRoleLayer = layer; }
    virtual CMenuLayer* getMenuLayer() const { return m_pMenuLayer; }
    virtual void setMenuLayer(CMenuLayer* layer) { m_pMenuLayer = layer; }
    virtual CStore* getStore() const { return m_pStore; }
    virtual void setStore(CStore* store) { m_pStore = store; }
    virtual CFertilizer* getFertilizer() const { return m_pFertilizer; }
    virtual void setFertilizer(CFertilizer* fertilizer) { m_pFertilizer = fertilizer; }
    virtual CFriendLayer* getFriendLayer() const { return m_pFriendLayer; }
    virtual void setFriendLayer(CFriendLayer* layer) { m_pFriendLayer = layer; }
    virtual int getUserId() const { return m_userId; }
    virtual void setUserId(int id) { m_userId = id; }
    virtual bool getIsAbleReceive() const { return m_bIsAbleReceive; }
    virtual void setIsAbleReceive(bool able) { m_bIsAbleReceive = able; }
    virtual bool getIsEffect() const { return m_bIsEffect; }
    virtual void setIsEffect(bool effect) { m_bIsEffect = effect; }
    virtual bool getBisGuide() const { return m_bIsGuide; }
    virtual void setBisGuide(bool guide) { m_bIsGuide = guide; }

    // Forgets every layer and flag; a test that builds a fresh main scene
    // calls this so no reference to a torn-down scene survives.
    void reset();

private:
    CGameManager() = default;

    CGameLayer* m_pGameLayer = nullptr;
    CLandLayer* m_pLandLayer = nullptr;
    engine::Layer* m_pUILayer = nullptr;
    CRoleLayer* m_pRoleLayer = nullptr;
    CMenuLayer* m_pMenuLayer = nullptr;
    CStore* m_pStore = nullptr;
    CFertilizer* m_pFertilizer = nullptr;
    CFriendLayer* m_pFriendLayer = nullptr;
    int m_userId = 1;
    bool m_bIsAbleReceive = false;
    bool m_bIsEffect = true;
    bool m_bIsGuide = false;
};

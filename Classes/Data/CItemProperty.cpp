/*
 * Creates property holders and queues each for the engine's deferred release.
 */
#include "Data/CItemProperty.h"

CItemProperty* CItemProperty::create() { return engine::autoreleased(new CItemProperty()); }

CItemProperty::~CItemProperty() = default;

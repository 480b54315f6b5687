// The UI framework's component classes, registered by name so that window templates can
// create them. Called once at start-up, before the first template is instantiated.
#pragma once

void RegisterUiComponents();

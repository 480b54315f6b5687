// Registers the component classes of the common dialogs (settings, clock warning, language choice) with the template
// registry.
#pragma once

void RegisterDialogComponents();

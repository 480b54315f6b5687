// Registers the component classes of the quiz window and its answers with the template registry.
#pragma once

void RegisterQuizComponents();

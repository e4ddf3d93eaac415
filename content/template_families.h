// The families of templates, each authored in its own file and added to the library once.
#pragma once

#include "content/template_library.h"

namespace content {

void AddHouses(TemplateLibrary& library);
void AddOffices(TemplateLibrary& library);
void AddServices(TemplateLibrary& library);
void AddRoads(TemplateLibrary& library);
void AddProps(TemplateLibrary& library);
void AddSiteMarker(TemplateLibrary& library);
void AddNeedsPanel(TemplateLibrary& library);
void AddFireEffect(TemplateLibrary& library);
void AddPlacementMarkers(TemplateLibrary& library);
void AddGround(TemplateLibrary& library);
void AddRain(TemplateLibrary& library);
void AddCoverageCircle(TemplateLibrary& library);
void AddVehicles(TemplateLibrary& library);
void AddWalkers(TemplateLibrary& library);
void AddRouteDot(TemplateLibrary& library);

}  // namespace content

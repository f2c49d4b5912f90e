#pragma once
// Registers the filed-XML readers under the keys the trial-balance import calls
// (periods/periods_xml_services.h). Register() is called once by the program.
namespace XmlReadingServices {
void Register();
} // namespace XmlReadingServices

#pragma once
#include "tools/sample-server/CityMap.h"

#include <string>
#include <vector>

namespace sampleserver {

// One public-service place of the sample city: an office, a car park, a hospital, a station.
struct ServicePlace {
    std::string id;
    std::string name;
    std::string address;
    std::string phone;  // several numbers joined with ","
    std::string postcode;
    std::string district;
    GeoPoint point;
};

// The city's public-service places, each on a road of its district, the same every run. The
// towed-vehicle records name the car parks and the brigades, so the lists and the records agree.
struct ServicePlaceDirectory {
    std::vector<ServicePlace> brigades;   // one per district, named "<district>交警大队"
    std::vector<ServicePlace> squadrons;  // two per district; a squadron's brigade is its district's
    std::vector<ServicePlace> quickClaimPoints;
    std::vector<ServicePlace> carParks;  // where towed vehicles are held
    std::vector<ServicePlace> hospitals;
    std::vector<ServicePlace> inspectionStations;
    std::vector<ServicePlace> vehicleOffices;

    const ServicePlace& brigadeOf(const std::string& district) const;
};

const ServicePlaceDirectory& servicePlaces();

}  // namespace sampleserver

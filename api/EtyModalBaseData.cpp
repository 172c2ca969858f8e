// The offline data sets: each is fetched again only when the server's version of it has changed,
// then written with its version record, so the next start knows what it has.
#include "api/GetDatasAutual.h"
#include "api/GlobalDatas.h"
#include "api/SourcePictureAddress.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "platform/core/KeyedArchiver.h"

#include <unordered_map>

namespace {

template <class Record>
using RecordFile = LocalDataFile<std::vector<std::shared_ptr<Record>>>;

// How one data set is reached: its two requests and the model's two fields for it (reached afresh
// when an answer arrives, so an answer for a model that was replaced lands on the current one). The
// list comes from the HTTP backend's own operation, which tells an answer without a list from an
// empty list.
template <class Record>
struct BaseDataSet {
    void (*fetchVersion)(RecordCallbacks<EtyVerson>);
    void (GetDatasAutual::*fetchList)(ListCallbacks<Record>, DataNotAList);
    RecordFile<Record>& (*list)();
    LocalDataFile<EtyVerson>& (*version)();
};

bool isCurrent(const EtyVerson& stored, const EtyVerson& server) {
    return stored.currentVerson && server.currentVerson && *stored.currentVerson == *server.currentVerson;
}

std::shared_ptr<EtyVerson> versionRecordFor(const std::string& dataFileName, const EtyVerson& server) {
    return EtyVerson::createNewWithFileName(dataFileName, server.currentVerson);
}

// Writes the list and then its version record, and makes both the model's.
template <class Record>
void storeDataSet(const BaseDataSet<Record>& set, SharedRecordList<Record> fresh,
                  std::shared_ptr<EtyVerson> version) {
    auto& list = set.list();
    platform::ArchiveList items(fresh->begin(), fresh->end());
    if (PersisctencesData::write(platform::ArchiveValue::list(std::move(items)), list.fileName())) {
        PersisctencesData::write(platform::ArchiveValue(version), set.version().fileName());
    }
    list.set(std::move(fresh));
    set.version().set(std::move(version));
}

template <class Record>
void refreshDataSet(BaseDataSet<Record> set,
                    void (*store)(const BaseDataSet<Record>&, SharedRecordList<Record>,
                                  std::shared_ptr<EtyVerson>)) {
    set.fetchVersion({.completed = [set, store](std::shared_ptr<EtyVerson> server) {
        if (!server || isCurrent(*set.version().get(), *server)) return;
        // An answer without a list is a failed fetch: the stored set and its old version stay, so
        // the next start asks again. Only a real list, empty or not, replaces the set.
        (GlobalObjEty::sharedDatasActual().*set.fetchList)(
            {.completed =
                 [set, store, server](SharedRecordList<Record> fresh) {
                     if (!fresh) return;
                     store(set, std::move(fresh), versionRecordFor(set.list().fileName(), *server));
                 }},
            DataNotAList::NoList);
    }});
}

// The diagrams keep the pictures they already have while their picture's address stays; one whose
// address changed loses its picture and its preview, so the new picture is fetched and coloured. The
// file is written by the diagram list's one serial writer, the version record right after it.
void storeDiagrams(const BaseDataSet<EtyLocalRenderSimPic>& set, SharedRecordList<EtyLocalRenderSimPic> fresh,
                   std::shared_ptr<EtyVerson> version) {
    std::unordered_map<std::string, std::shared_ptr<EtyLocalRenderSimPic>> previous;
    for (const auto& diagram : *set.list().get()) {
        if (diagram && diagram->picID) previous.emplace(*diagram->picID, diagram);
    }
    for (const auto& diagram : *fresh) {
        const auto found = diagram && diagram->picID ? previous.find(*diagram->picID) : previous.end();
        if (found == previous.end() || !isSameSourcePicture(found->second->url, diagram->url)) continue;
        diagram->sourceImg = found->second->sourceImg;
        diagram->preImg = found->second->preImg;
    }
    set.list().set(std::move(fresh));
    set.version().set(version);
    EtyModal::sharedModal().saveLocalSimpicPicMaps(
        [version, path = PersisctencesData::createPath(set.version().fileName())] {
            platform::KeyedArchiver::archiveToFile(path, platform::ArchiveValue(version),
                                                   PersisctencesData::kMaxFileLength);
        });
}

}  // namespace

auto EtyModal::diagramDataSet() {
    return BaseDataSet<EtyLocalRenderSimPic>{&GlobalDatas::getSimPicsFileVerson,
                                             &GetDatasAutual::getSimPicMaps,
                                             []() -> auto& {return sharedModal().localSimpicPicMaps_;
}
, []() -> auto& {
    return sharedModal().versonSimPicMaps_;
}
}
;
}

void EtyModal::refetchLocalSimpicPicMaps(std::function<void(bool listCame)> done) {
    const auto set = diagramDataSet();
    auto came = std::make_shared<bool>(false);
    (GlobalObjEty::sharedDatasActual().*set.fetchList)(
        {.completed =
             [set, came](SharedRecordList<EtyLocalRenderSimPic> fresh) {
                 if (!fresh) return;
                 *came = true;
                 // The data have not changed, only where they are served from: the version stays.
                 storeDiagrams(set, std::move(fresh), set.version().get());
             },
         .finally =
             [came, done = std::move(done)] {
                 if (done) done(*came);
             }},
        DataNotAList::NoList);
}

void EtyModal::readVersonOfLocalData() {
    refreshDataSet<EtyLocalRenderSimPic>(diagramDataSet(), &storeDiagrams);
    refreshDataSet<EtyLocalRenderLink>({&GlobalDatas::getSimPicDatasFileVerson, &GetDatasAutual::getSimPicDatas,
                                        []() -> auto& { return sharedModal().localSimpicDatas_;
}
, []() -> auto& {
    return sharedModal().versonSimPicDatas_;
}
},
                                       &storeDataSet<EtyLocalRenderLink>);
    refreshDataSet<EtySimPicRoadRelation>({&GlobalDatas::getPicRoadRelationVerson, &GetDatasAutual::getPicRoadRelation,
                                           []() -> auto& { return sharedModal().localPicRoadRelation_;
    }
    , []() -> auto& {
        return sharedModal().versonPicRoadRelation_;
    }
    },
                                          &storeDataSet<EtySimPicRoadRelation>);
    refreshDataSet<EtyCCTV>({&GlobalDatas::getCCTVFileVerson, &GetDatasAutual::fetchAllCamera,
                             []() -> auto& { return sharedModal().localcctvDatas_;
    }
    , []() -> auto& {
        return sharedModal().versonCCTV_;
    }
    },
                            &storeDataSet<EtyCCTV>);
    refreshDataSet<EtyTrafficEyes>({&GlobalDatas::getTrafficEyeFileVerson, &GetDatasAutual::fetchAllEPolice,
                                    []() -> auto& { return sharedModal().localtrafficDatas_;
    }
    , []() -> auto& {
        return sharedModal().versonTrafficEye_;
    }
    },
                                   &storeDataSet<EtyTrafficEyes>);
    refreshDataSet<EtyRamp>({&GlobalDatas::getRampsFileVerson, &GetDatasAutual::fetchAllRamp,
                             []() -> auto& { return sharedModal().localRampDatas_;
    }
    , []() -> auto& {
        return sharedModal().versonRamp_;
    }
    },
                            &storeDataSet<EtyRamp>);
    }

/*
 * Registers with the master database the loader for each project-file extension it reads, keyed by
 * extension, and the datagram reader.
 */
#include "database/loaders/ProjectLoaders.h"
#include "database/loaders/SolutionDatagram.h"

void installStandardLoaders(MasterDatabase& master) {
    master.setProjectLoader("dsw", loadDsw);
    master.setProjectLoader("dsp", loadDsp);
    master.setProjectLoader("sln", loadSln);
    master.setProjectLoader("vcproj", loadVcproj);
    master.setProjectLoader("qorlib", loadLibrary);
    master.setDatagramReader(applyDatagram);
}

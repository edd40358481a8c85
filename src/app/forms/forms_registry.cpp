/*
 * Creates each of the listed dialogs once and stores it in its global pointer, through which other
 * code reaches the form. The form classes shown here keep their constructors light and build their
 * widgets on the first showing, so creating them all at start costs little. The function also
 * assigns Live_IODD_Catalog_Choice, a callback that lets the user pick a file through the IODD
 * catalog dialog.
 */
#include "app/forms/forms_registry.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "app/forms/TFNew_Project.h"
#include "app/forms/TFOpenConf.h"
#include "app/forms/TFAbout.h"
#include "app/forms/TFSoftOptions.h"
#include "params/forms/TFParGen.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "update/forms/TFBoot.h"
#include "rules_fieldbus/forms/TFSetAccess.h"
#include "rules_fieldbus/forms/TFProfinetFileName.h"
#include "rules_fieldbus/forms/TFModbus_TCP_Master_Set_Access.h"
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"
#include "rules_fieldbus/forms/TFBACnetSlaveSetAccess.h"
#include "rules_can/forms/TFReceiveCAN.h"
#include "rules_can/forms/TFTransmitCAN.h"
#include "rules_can/forms/TFSet_PDO_Access.h"
#include "rules_can/forms/TFSet_SDO_Client_Access.h"
#include "rules_can/forms/TFSet_SDO_Server_Access.h"
#include "rules_can/forms/TFReceiveJ1939.h"
#include "rules_can/forms/TFTransmitJ1939.h"
#include "rules_can/forms/TFReceiveNMEA.h"
#include "rules_can/forms/TFTransmitNMEA.h"
#include "rules_iiot/forms/TFSNMP_Trap_Access.h"
#include "rules_iiot/forms/TFMQTT_Set_Topic.h"
#include "rules_iiot/forms/TFTopicTemplate.h"
#include "rules_iiot/forms/TFNMEA_0183_Set_Access2.h"
#include "rules_iiot/forms/TFNMEA_0183_Set_Access.h"
#include "rules_iiot/forms/TFEtherCATSlave.h"
#include "rules_iiot/forms/TFEtherCATSlave_Group.h"
#include "rules_fieldbus/forms/TFBACnet_BDT.h"
#include "common/forms/TFDownloadProgress.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Client_Access.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "rules_iiot/forms/TFOPC_UA_Server_Access.h"
#include "iolink/forms/TFViewDevice.h"
#include "livedata/forms/TFLiveView.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "livedata/forms/TFIOLinkPDSetValue.h"
#include "livedata/forms/TFDataLiveView.h"
#include "update/forms/TFBootSearchDevices.h"
#include "livedata/forms/TFDataLiveWait.h"
#include "iolink/forms/TFIO_Set_Access.h"

void Create_All_Forms()
{
    // The forms are created with no parent, so none of them is owned by the main window through
    // Qt's parent tree.
    FIO_Link_Set_Access = new TFIO_Link_Set_Access();
    FNew_Project = new TFNew_Project();
    FOpenConf = new TFOpenConf();
    FAbout = new TFAbout();
    // This must be set before any language click, since TFSoftOptions::LangClick compares
    // FSoftOptions with itself to decide whether to refresh its own texts.
    FSoftOptions = new TFSoftOptions();
    FParGen = new TFParGen();
    FIOLink_IODD_Catalog = new TFIOLink_IODD_Catalog();
    FBoot = new TFBoot();
    FSetAccess = new TFSetAccess();
    FProfinetFileName = new TFProfinetFileName();
    FModbus_TCP_Master_Set_Access = new TFModbus_TCP_Master_Set_Access();
    FBACnet_Eng_Unit = new TFBACnet_Eng_Unit();
    FBACnetSlaveSetAccess = new TFBACnetSlaveSetAccess();
    FReceiveCAN = new TFReceiveCAN();
    FTransmitCAN = new TFTransmitCAN();
    FSet_PDO_Access = new TFSet_PDO_Access();
    FSet_SDO_Client_Access = new TFSet_SDO_Client_Access();
    FSet_SDO_Server_Access = new TFSet_SDO_Server_Access();
    FReceiveJ1939 = new TFReceiveJ1939();
    FTransmitJ1939 = new TFTransmitJ1939();
    FReceiveNMEA = new TFReceiveNMEA();
    FTransmitNMEA = new TFTransmitNMEA();
    FSNMP_Trap_Access = new TFSNMP_Trap_Access();
    FMQTT_Set_Topic = new TFMQTT_Set_Topic();
    FTopicTemplate = new TFTopicTemplate();
    FNMEA_0183_Set_Access2 = new TFNMEA_0183_Set_Access2();
    FNMEA_0183_Set_Access = new TFNMEA_0183_Set_Access();
    FEtherCATSlave = new TFEtherCATSlave();
    FEtherCATSlave_Group = new TFEtherCATSlave_Group();
    FBACnet_BDT = new TFBACnet_BDT();
    FDownloadProgress = new TFDownloadProgress();
    FOPC_UA_Add_Server = new TFOPC_UA_Add_Server();
    FOPC_UA_Client_Access = new TFOPC_UA_Client_Access();
    FOPC_UA_Scan_Server = new TFOPC_UA_Scan_Server();
    FOPC_UA_Scan_Server_Min_Max_Vars = new TFOPC_UA_Scan_Server_Min_Max_Vars();
    FOPC_UA_Server_Access = new TFOPC_UA_Server_Access();
    FViewDevice = new TFViewDevice();
    FLiveView = new TFLiveView();
    FLiveViewConnectionOptions = new TFLiveViewConnectionOptions();
    FIOLinkPDSetValue = new TFIOLinkPDSetValue();
    FDataLiveView = new TFDataLiveView();
    // The callback runs the catalog dialog modally. It returns false and leaves file_name
    // unchanged when the dialog does not exist or is not accepted. Otherwise it writes
    // Selected_File_Name into file_name and returns true.
    Live_IODD_Catalog_Choice = [](QString &file_name) {
        // The global is read when the callback runs rather than captured, so the callback uses
        // whatever catalog instance FIOLink_IODD_Catalog points to at that moment.
        if (!FIOLink_IODD_Catalog || FIOLink_IODD_Catalog->exec() != QDialog::Accepted)
            return false;
        file_name = FIOLink_IODD_Catalog->Selected_File_Name();
        return true;
    };
    // The remaining forms are created after the callback is set, in the same way as the ones
    // above.
    FBootSearchDevices = new TFBootSearchDevices();
    FDataLiveWait = new TFDataLiveWait();
    FIO_Set_Access = new TFIO_Set_Access();
}

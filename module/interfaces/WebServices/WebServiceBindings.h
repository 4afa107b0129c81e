#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <utility>
#include <vector>

namespace platform::soap {
class SoapClient;
}

// The SOAP services of the hospital's integration landscape, one interface
// per binding. Every operation's parameters and result are texts unless
// stated; a failed call throws platform::soap::SoapError with its text.
//
// Construction (the same for all four): with useWsdl the address is a WSDL
// location, which is read for the binding's service and port (its address
// and namespace); otherwise the address is the service's URL. A blank
// address means the binding's default. A given client (its timeout as set)
// is used and stays the caller's; without one the interface makes its own,
// with the workstation's timeout, and frees it. The constructions read a
// WSDL over the network and throw SoapError when that fails.

class WebServiceInterface {
public:
    virtual ~WebServiceInterface();
    const QUrl& endpoint() const { return endpoint_; }
    const QString& serviceNamespace() const { return namespace_; }

    struct Binding {
        const char* service;
        const char* port;
        const char* defaultNamespace;
        bool qualifiedParameters;
    };

protected:
    WebServiceInterface(const Binding& binding, bool useWsdl, const QString& address,
                        platform::soap::SoapClient* existingClient);
    QString invoke(const QString& operation, std::vector<std::pair<QString, QString>> parameters);

private:
    std::unique_ptr<platform::soap::SoapClient> ownClient_;
    platform::soap::SoapClient* client_;
    QUrl endpoint_;
    QString namespace_;
    bool qualifiedParameters_;
};

// The integration bus ("Service", "ServiceSoap").
class BusService : public WebServiceInterface {
public:
    static const Binding kBinding;
    BusService(bool useWsdl, const QString& address, platform::soap::SoapClient* existingClient)
        : WebServiceInterface(kBinding, useWsdl, address, existingClient) {}
    QString ServiceApply(const QString& messageName, const QString& messageContent, const QString& messageType,
                         const QString& targetMessageName, const QString& systemName);
};

// The integration bus's second form ("Service", "ServiceHttpSoap11Endpoint").
class BusServiceNew : public WebServiceInterface {
public:
    static const Binding kBinding;
    BusServiceNew(bool useWsdl, const QString& address, platform::soap::SoapClient* existingClient)
        : WebServiceInterface(kBinding, useWsdl, address, existingClient) {}
    QString ServiceApply(const QString& messageName, const QString& messageContent, const QString& messageType,
                         const QString& targetMessageName, const QString& systemName, const QString& reSend);
};

// The HIS base-data interface ("BaseDataInterface", "BaseDataInterfaceSoap").
class BaseDataService : public WebServiceInterface {
public:
    static const Binding kBinding;
    BaseDataService(bool useWsdl, const QString& address, platform::soap::SoapClient* existingClient)
        : WebServiceInterface(kBinding, useWsdl, address, existingClient) {}
    QString HelloWorld();
    QString HISSERVICEMZGHSQ(const QString& requestStr);
    QString MZGetPatientAccountInfo(const QString& patientInfoStr);
    QString HISSERVICEMZZDXX(const QString& diagnose);
    QString ModifyPatientInfo(const QString& patientInfo);
    QString MZGetPatientInfo(const QString& orderlist);
    QString AddOrModClinicOrder(const QString& orderlist);
    QString GetPatientInfo(const QString& cardNo);
    QString AddOrModifyStaffInfo(const QString& xml);
    QString Zy_Emr_OrderChange(const QString& xml);
    QString Zy_Emr_BaTrans(const QString& xml);
    QString Zy_Emr_PatientFee(const QString& no, int times);
    QString Zy_Yj_Confirm(const QString& xml);
    QString Zy_Op_Charge(const QString& xml);
    QString AddOrModSterilizingPackage(const QString& xml);
};

// The high-value consumables service ("HisServices", "HisServicesPort").
class ConsumablesService : public WebServiceInterface {
public:
    static const Binding kBinding;
    ConsumablesService(bool useWsdl, const QString& address, platform::soap::SoapClient* existingClient)
        : WebServiceInterface(kBinding, useWsdl, address, existingClient) {}
    QString forHisServices(const QString& arg0);
};

// Blank address: the bus address of the last surgery event notification.
std::unique_ptr<BusService> GetBusService(bool useWsdl = false, const QString& address = {},
                                          platform::soap::SoapClient* existingClient = nullptr);
std::unique_ptr<BusServiceNew> GetBusServiceNew(bool useWsdl = false, const QString& address = {},
                                                platform::soap::SoapClient* existingClient = nullptr);
// Blank address: the configured base-data endpoint (WEBSERVICE BASEDATA;
// with useWsdl, that address + "?WSDL").
std::unique_ptr<BaseDataService> GetBaseDataService(bool useWsdl = false, const QString& address = {},
                                                    platform::soap::SoapClient* existingClient = nullptr);
// Blank address: the system parameter SS_JCPTGHZSWSDL (with useWsdl, its
// value + "?wsdl").
std::unique_ptr<ConsumablesService> GetConsumablesService(bool useWsdl = false, const QString& address = {},
                                                          platform::soap::SoapClient* existingClient = nullptr);

// The bus address the blank bus address stands for; NotifySurgeryEvent sets it.
void RememberBusAddress(const QString& address);
QString LastBusAddress();

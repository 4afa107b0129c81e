/*
 * Builds SOAP interfaces for the integration bus, the base-data service and the consumables
 * service. They share a base that resolves the endpoint and namespace once, owns or borrows a
 * SoapClient, and sends each operation as named text parameters. Each binding constant gives the
 * WSDL service and port names, the default namespace, and whether parameters are
 * namespace-qualified. The wrapper methods only name their operation and parameters for invoke.
 * The factories replace a blank address with a default: the bus address last passed to
 * RememberBusAddress, the workstation's base-data endpoint, or the system parameter
 * SS_JCPTGHZSWSDL.
 */
#include "module/interfaces/WebServices/WebServiceBindings.h"

#include "module/framework/HostParameters.h"
#include "module/interfaces/WebServices/WebServiceSettings.h"
#include "platform/soap/SoapClient.h"
#include "platform/soap/Wsdl.h"

// The services' namespaces are the hospital's to fix; these are ours, used
// with a plain address. A WSDL's target namespace replaces them.
const WebServiceInterface::Binding BusService::kBinding = {"Service", "ServiceSoap", "urn:his:integration-bus", true};
// The second bus binding differs from the first only in its port, so a WSDL look-up picks the
// other port's address.
const WebServiceInterface::Binding BusServiceNew::kBinding = {"Service", "ServiceHttpSoap11Endpoint",
                                                              "urn:his:integration-bus", true};
const WebServiceInterface::Binding BaseDataService::kBinding = {"BaseDataInterface", "BaseDataInterfaceSoap",
                                                                "urn:his:base-data", true};
// A service of Java classes: its parameters (arg0) are unqualified.
const WebServiceInterface::Binding ConsumablesService::kBinding = {"HisServices", "HisServicesPort",
                                                                   "urn:his:consumables", false};

// The namespace is first taken from the binding, so without a WSDL the binding's default namespace
// is the one used.
WebServiceInterface::WebServiceInterface(const Binding& binding, bool useWsdl, const QString& address,
                                         platform::soap::SoapClient* existingClient)
    : client_(existingClient),
      namespace_(QString::fromLatin1(binding.defaultNamespace)),
      qualifiedParameters_(binding.qualifiedParameters) {
    // A borrowed client is not owned: ownClient_ stays empty and destruction frees nothing. An own
    // client lives exactly as long as this interface, and client_ points into it.
    if (client_ == nullptr) {
        ownClient_ = std::make_unique<platform::soap::SoapClient>();
        // The timeout is read from the host configuration at construction, so a changed WEBSERVICE
        // TIMEOUT affects only interfaces built afterwards.
        ownClient_->setTimeoutMs(WebServiceSettings::current().timeoutMs);
        client_ = ownClient_.get();
    }
    const QUrl url(address.trimmed());
    if (!useWsdl) {
        endpoint_ = url;
        return;
    }
    // The WSDL is fetched with the same client, and so under its timeout, before any call is made;
    // a failed fetch throws out of the constructor.
    const platform::soap::WsdlPort port =
        platform::soap::FindWsdlPort(client_->fetch(url), QString::fromLatin1(binding.service),
                                     QString::fromLatin1(binding.port));
    endpoint_ = url.resolved(QUrl(port.address));
    // A WSDL without a target namespace keeps the binding's default.
    if (!port.targetNamespace.isEmpty()) namespace_ = port.targetNamespace;
}

// Defined here, where SoapClient is a complete type, so the unique_ptr can delete an own client.
WebServiceInterface::~WebServiceInterface() = default;

// Parameters are sent in the order given, qualified or not as the binding says; a failed call
// throws from client_->call.
QString WebServiceInterface::invoke(const QString& operation, std::vector<std::pair<QString, QString>> parameters) {
    platform::soap::SoapOperation call;
    call.ns = namespace_;
    call.name = operation;
    call.parameters = std::move(parameters);
    call.qualifiedParameters = qualifiedParameters_;
    return client_->call(endpoint_, call);
}

QString BusService::ServiceApply(const QString& messageName, const QString& messageContent, const QString& messageType,
                                 const QString& targetMessageName, const QString& systemName) {
    return invoke(QStringLiteral("ServiceApply"), {{QStringLiteral("messageName"), messageName},
                                                   {QStringLiteral("messageContent"), messageContent},
                                                   {QStringLiteral("messageType"), messageType},
                                                   {QStringLiteral("targetMessageName"), targetMessageName},
                                                   {QStringLiteral("systemName"), systemName}});
}

// Sends the same five parameters as the first bus binding, plus reSend as the sixth.
QString BusServiceNew::ServiceApply(const QString& messageName, const QString& messageContent,
                                    const QString& messageType, const QString& targetMessageName,
                                    const QString& systemName, const QString& reSend) {
    return invoke(QStringLiteral("ServiceApply"), {{QStringLiteral("messageName"), messageName},
                                                   {QStringLiteral("messageContent"), messageContent},
                                                   {QStringLiteral("messageType"), messageType},
                                                   {QStringLiteral("targetMessageName"), targetMessageName},
                                                   {QStringLiteral("systemName"), systemName},
                                                   {QStringLiteral("reSend"), reSend}});
}

// Each single-parameter base-data operation becomes a method that sends its own name as the
// operation, with one parameter of the given name.
#define SS_BASE_DATA_OPERATION(name, parameter)                                     \
    QString BaseDataService::name(const QString& value) {                           \
        return invoke(QStringLiteral(#name), {{QStringLiteral(parameter), value}}); \
    }
SS_BASE_DATA_OPERATION(HISSERVICEMZGHSQ, "requestStr")
SS_BASE_DATA_OPERATION(MZGetPatientAccountInfo, "patientInfoStr")
SS_BASE_DATA_OPERATION(HISSERVICEMZZDXX, "diagnose")
SS_BASE_DATA_OPERATION(ModifyPatientInfo, "patientInfo")
SS_BASE_DATA_OPERATION(MZGetPatientInfo, "orderlist")
SS_BASE_DATA_OPERATION(AddOrModClinicOrder, "orderlist")
SS_BASE_DATA_OPERATION(GetPatientInfo, "cardNo")
SS_BASE_DATA_OPERATION(AddOrModifyStaffInfo, "xml")
SS_BASE_DATA_OPERATION(Zy_Emr_OrderChange, "xml")
SS_BASE_DATA_OPERATION(Zy_Emr_BaTrans, "xml")
SS_BASE_DATA_OPERATION(Zy_Yj_Confirm, "xml")
SS_BASE_DATA_OPERATION(Zy_Op_Charge, "xml")
SS_BASE_DATA_OPERATION(AddOrModSterilizingPackage, "xml")
#undef SS_BASE_DATA_OPERATION

QString BaseDataService::HelloWorld() { return invoke(QStringLiteral("HelloWorld"), {}); }

// The visit count is sent as decimal text.
QString BaseDataService::Zy_Emr_PatientFee(const QString& no, int times) {
    return invoke(QStringLiteral("Zy_Emr_PatientFee"),
                  {{QStringLiteral("no"), no}, {QStringLiteral("times"), QString::number(times)}});
}

// The consumables binding sends arg0 unqualified.
QString ConsumablesService::forHisServices(const QString& arg0) {
    return invoke(QStringLiteral("forHisServices"), {{QStringLiteral("arg0"), arg0}});
}

namespace {

// A function-local static, created on first use and shared by both bus factories for the whole
// process; it stays empty until RememberBusAddress is called.
QString& lastBusAddress() {
    static QString address;
    return address;
}

// A blank address as the binding's default; with useWsdl, the default
// service address followed by its WSDL suffix.
QString addressOr(const QString& address, const QString& serviceAddress, bool useWsdl, const char* wsdlSuffix) {
    // A non-blank address is returned untrimmed; the constructor trims it.
    if (!address.trimmed().isEmpty()) return address;
    return useWsdl && !serviceAddress.isEmpty() ? serviceAddress + QLatin1String(wsdlSuffix) : serviceAddress;
}

}  // namespace

// The address is stored trimmed, so an all-blank argument clears it, and later blank bus addresses
// become empty as well.
void RememberBusAddress(const QString& address) { lastBusAddress() = address.trimmed(); }
QString LastBusAddress() { return lastBusAddress(); }

std::unique_ptr<BusService> GetBusService(bool useWsdl, const QString& address,
                                          platform::soap::SoapClient* existingClient) {
    // The remembered address is read at each call, so it reflects the latest notification.
    return std::make_unique<BusService>(useWsdl, addressOr(address, LastBusAddress(), useWsdl, "?wsdl"),
                                        existingClient);
}

std::unique_ptr<BusServiceNew> GetBusServiceNew(bool useWsdl, const QString& address,
                                                platform::soap::SoapClient* existingClient) {
    return std::make_unique<BusServiceNew>(useWsdl, addressOr(address, LastBusAddress(), useWsdl, "?wsdl"),
                                           existingClient);
}

std::unique_ptr<BaseDataService> GetBaseDataService(bool useWsdl, const QString& address,
                                                    platform::soap::SoapClient* existingClient) {
    // Unlike the other factories, this one appends an upper-case "?WSDL", and it reads the host
    // configuration at each call.
    return std::make_unique<BaseDataService>(
        useWsdl, addressOr(address, WebServiceSettings::current().baseDataEndpoint, useWsdl, "?WSDL"), existingClient);
}

std::unique_ptr<ConsumablesService> GetConsumablesService(bool useWsdl, const QString& address,
                                                          platform::soap::SoapClient* existingClient) {
    // Read and trimmed at each call; an unset parameter gives an empty address.
    const QString configured = GetSystemParameter(QStringLiteral("SS_JCPTGHZSWSDL"), QString()).trimmed();
    return std::make_unique<ConsumablesService>(useWsdl, addressOr(address, configured, useWsdl, "?wsdl"),
                                                existingClient);
}

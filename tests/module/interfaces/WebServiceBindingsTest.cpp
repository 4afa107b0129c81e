/*
 * Checks the SOAP bindings that the Get*Service factories return against a LoopbackSoapServer.
 * Each operation must send its name, a quoted "namespace/operation" SOAPAction and its parameter
 * names in declared order. With the WSDL flag set, a factory first GETs the WSDL and takes the
 * service address and namespace from it. With a blank address, it falls back to a default from
 * host configuration, a system parameter or RememberBusAddress. The fixture's server returns the
 * same result text for every call. The destructor clears hostRecord because one test installs the
 * fixture host's record.
 */
#include "../ModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/interfaces/WebServices/WebServiceBindings.h"
#include "platform/soap/SoapClient.h"
#include "platform/soap/SoapError.h"
#include "tests/support/LoopbackSoapServer.h"

#include <functional>

namespace {

using test_support::LoopbackSoapServer;

class WebServiceBindings : public ModuleFixture {
protected:
    // Every call answers "回答", so every case can check the return value.
    WebServiceBindings() { server.answerResult(QStringLiteral("回答")); }
    // ABlankAddressIsTheBindingsDefault points this at the fixture host's record, so it is cleared
    // after each test.
    ~WebServiceBindings() override { Module().hostRecord = nullptr; }

    LoopbackSoapServer server;
    // One client is shared by every binding, passed as the last argument.
    platform::soap::SoapClient client;
};

TEST_F(WebServiceBindings, EveryOperationSendsItsNameAndParameterNamesInOrder) {
    const QString url = server.url().toString();
    // false means no WSDL: the URL is used directly as the endpoint.
    auto bus = GetBusService(false, url, &client);
    auto busNew = GetBusServiceNew(false, url, &client);
    auto base = GetBaseDataService(false, url, &client);
    auto consumables = GetConsumablesService(false, url, &client);
    // The markup in x must arrive as the one parameter's text, unchanged after the round trip.
    const QString x = QStringLiteral("<x>1</x>");
    struct Case {
        std::function<QString()> call;
        QString operation;
        QStringList parameters;
        QString ns;
    };
    const QString busNs = QStringLiteral("urn:his:integration-bus");
    const QString baseNs = QStringLiteral("urn:his:base-data");
    const std::vector<Case> cases = {
        {[&] { return bus->ServiceApply("", x, "HL7", "", "HIS"); },
         "ServiceApply",
         {"messageName", "messageContent", "messageType", "targetMessageName", "systemName"},
         busNs},
        {[&] { return busNew->ServiceApply("", x, "HL7", "", "HIS", "1"); },
         "ServiceApply",
         {"messageName", "messageContent", "messageType", "targetMessageName", "systemName", "reSend"},
         busNs},
        {[&] { return base->HelloWorld(); }, "HelloWorld", {}, baseNs},
        {[&] { return base->HISSERVICEMZGHSQ(x); }, "HISSERVICEMZGHSQ", {"requestStr"}, baseNs},
        {[&] { return base->MZGetPatientAccountInfo(x); }, "MZGetPatientAccountInfo", {"patientInfoStr"}, baseNs},
        {[&] { return base->HISSERVICEMZZDXX(x); }, "HISSERVICEMZZDXX", {"diagnose"}, baseNs},
        {[&] { return base->ModifyPatientInfo(x); }, "ModifyPatientInfo", {"patientInfo"}, baseNs},
        {[&] { return base->MZGetPatientInfo(x); }, "MZGetPatientInfo", {"orderlist"}, baseNs},
        {[&] { return base->AddOrModClinicOrder(x); }, "AddOrModClinicOrder", {"orderlist"}, baseNs},
        {[&] { return base->GetPatientInfo(x); }, "GetPatientInfo", {"cardNo"}, baseNs},
        {[&] { return base->AddOrModifyStaffInfo(x); }, "AddOrModifyStaffInfo", {"xml"}, baseNs},
        {[&] { return base->Zy_Emr_OrderChange(x); }, "Zy_Emr_OrderChange", {"xml"}, baseNs},
        {[&] { return base->Zy_Emr_BaTrans(x); }, "Zy_Emr_BaTrans", {"xml"}, baseNs},
        {[&] { return base->Zy_Emr_PatientFee(x, 3); }, "Zy_Emr_PatientFee", {"no", "times"}, baseNs},
        {[&] { return base->Zy_Yj_Confirm(x); }, "Zy_Yj_Confirm", {"xml"}, baseNs},
        {[&] { return base->Zy_Op_Charge(x); }, "Zy_Op_Charge", {"xml"}, baseNs},
        {[&] { return base->AddOrModSterilizingPackage(x); }, "AddOrModSterilizingPackage", {"xml"}, baseNs},
        {[&] { return consumables->forHisServices(x); }, "forHisServices", {"arg0"}, "urn:his:consumables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation.toStdString());
        // Cleared so that requests[0] is always this case's call.
        server.requests.clear();
        EXPECT_EQ(c.call(), QStringLiteral("回答"));
        ASSERT_EQ(server.requests.size(), 1u);
        // For example, "urn:his:integration-bus/ServiceApply" inside double quotes.
        EXPECT_EQ(server.requests[0].headers.value("soapaction"), '"' + (c.ns + '/' + c.operation).toUtf8() + '"');
        const LoopbackSoapServer::Call call = LoopbackSoapServer::parseCall(server.requests[0].body);
        EXPECT_EQ(call.operation, c.operation);
        EXPECT_EQ(call.ns, c.ns);
        QStringList names;
        for (const auto& [name, value] : call.parameters) names << name;
        EXPECT_EQ(names, c.parameters);
        // Only the one-parameter cases pass x alone, so only they compare the value.
        if (c.parameters.size() == 1) EXPECT_EQ(call.parameters[0].second, x);
    }
    // The consumables service's Java parameters (the last case) are
    // unqualified; the others are in the service's namespace.
    EXPECT_EQ(LoopbackSoapServer::parseCall(server.requests[0].body).parameterNamespace, QString());
    // After the loop, requests[0] held the consumables call. One fee call is sent on its own to
    // inspect a namespaced request and how an int is written.
    server.requests.clear();
    base->Zy_Emr_PatientFee(QStringLiteral("Z001"), 3);
    const LoopbackSoapServer::Call fee = LoopbackSoapServer::parseCall(server.requests[0].body);
    EXPECT_EQ(fee.parameterNamespace, baseNs);
    // The int 3 is written as the text "3".
    EXPECT_EQ(fee.parameters[1].second, QStringLiteral("3"));
}

TEST_F(WebServiceBindings, AWsdlGivesTheServicesAddressAndNamespace) {
    // A WSDL with one port at the server's own path. Its targetNamespace takes the place of the
    // binding's built-in namespace.
    server.wsdl =
        QStringLiteral("<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" targetNamespace=\"http://bus.example/\">"
                       "<service name=\"Service\"><port name=\"ServiceSoap\"><soap:address location=\"%1\"/></port>"
                       "</service></definitions>")
            .arg(server.url(QStringLiteral("/bus/Service.asmx")).toString())
            .toUtf8();
    // true makes the factory read the WSDL first, so one call produces two requests: the GET of
    // the WSDL and the POST to the address it names.
    auto bus = GetBusService(true, server.url(QStringLiteral("/bus/Service.asmx?wsdl")).toString(), &client);
    EXPECT_EQ(bus->ServiceApply("", "MSH", "HL7", "", "HIS"), QStringLiteral("回答"));
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0].method, "GET");
    EXPECT_EQ(server.requests[0].path, "/bus/Service.asmx?wsdl");
    EXPECT_EQ(server.requests[1].path, "/bus/Service.asmx");
    // The SOAPAction is built from the WSDL's targetNamespace.
    EXPECT_EQ(server.requests[1].headers.value("soapaction"), "\"http://bus.example/ServiceApply\"");

    // A WSDL without the binding's port is an error of the construction.
    EXPECT_THROW(GetBusServiceNew(true, server.url(QStringLiteral("/bus?wsdl")).toString(), &client),
                 platform::soap::SoapError);
}

TEST_F(WebServiceBindings, ABlankAddressIsTheBindingsDefault) {
    // WEBSERVICE/BASEDATA in the host configuration gives the base-data default.
    host.addConfiguration(QStringLiteral("WEBSERVICE"), QStringLiteral("BASEDATA"),
                          server.url(QStringLiteral("/BaseData.asmx")).toString());
    // The SS_JCPTGHZSWSDL system parameter gives the consumables default.
    host.addSystemParameter(QStringLiteral("SS_JCPTGHZSWSDL"), server.url(QStringLiteral("/his/services")).toString());
    // The factories read configuration and parameters through the module's host record.
    Module().hostRecord = host.record();
    // Both bus bindings fall back to the remembered address.
    RememberBusAddress(server.url(QStringLiteral("/esb")).toString());

    EXPECT_EQ(GetBaseDataService()->endpoint(), server.url(QStringLiteral("/BaseData.asmx")));
    EXPECT_EQ(GetConsumablesService()->endpoint(), server.url(QStringLiteral("/his/services")));
    EXPECT_EQ(GetBusService()->endpoint(), server.url(QStringLiteral("/esb")));
    // An address of only spaces counts as blank.
    EXPECT_EQ(GetBusServiceNew(false, QStringLiteral(" "))->endpoint(), server.url(QStringLiteral("/esb")));

    // With a WSDL, the default address with the binding's WSDL suffix is read.
    EXPECT_THROW(GetBaseDataService(true), platform::soap::SoapError);  // the test server has no WSDL
    // With the WSDL flag, the base-data default gets "?WSDL" and the consumables default "?wsdl".
    // The server serves no WSDL there, so each factory throws after one GET.
    EXPECT_THROW(GetConsumablesService(true), platform::soap::SoapError);
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0].path, "/BaseData.asmx?WSDL");
    EXPECT_EQ(server.requests[1].path, "/his/services?wsdl");
    // Cleared so the remembered address does not carry over.
    RememberBusAddress({});
}

}  // namespace
